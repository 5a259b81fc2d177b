// The managers of the run, the event queue, the network lists and the weighted choice.
#include "ads/mediation/ad_manager.h"

#include <algorithm>

#include "ads/client/connector_get_ad_network.h"
#include "platform/core/device.h"
#include "platform/core/main_thread.h"
#include "platform/core/preferences.h"
#include "platform/scene/world.h"

namespace Orvane::Ad {

using namespace gorvex;

namespace {

constexpr TimeSpan listLifetime = TimeSpan::FromHours(3);

// An entry goes empty when its manager is destroyed, hence the check in GetInstance.
PerRun<std::vector<Ref<AdManager>>> instanceList;

// Makes the list follow the entries, keeping a slot whose network is listed again. Returns the slots left over.
template <class Slot, class Info>
SlotList<Slot> UpdateList(SlotList<Slot>& list, const std::vector<Info>& entries, Node& managerNode) {
    // Emptied here and rebuilt in the order of the entries. With slots A, B, C and entries C, A,
    // D, the list becomes C, A and a new D, and B is returned.
    SlotList<Slot> old = std::exchange(list, {});
    for (const Info& entry : entries) {
        const auto kept = std::ranges::find(old, entry.id, &Slot::id);
        if (kept != old.end()) {
            list.push_back(*kept);
            // Removing the slot means it is kept once: an id listed twice gets a new slot for its
            // second entry.
            old.erase(kept);
        } else {
            list.push_back(std::make_shared<Slot>(managerNode));
            list.back()->Init(entry.id);
        }
        LogFailure([&] { list.back()->SetParameter(entry.parameter, entry.priority); });
    }
    return old;
}

void StoreLastMediation(const std::string& mediationId) {
    // Avoids a save when the id has not changed.
    if (mediationId == Preferences::GetString(AdManager::KEY_LAST_MEDIATION)) return;
    Preferences::SetString(AdManager::KEY_LAST_MEDIATION, mediationId);
    Preferences::Save();
}

}  // namespace

AdManager& AdManager::GetInstance(const std::string& adType) {
    // The node's name is the lookup key: an empty type gives "OrvaneAdManager", the type "x" gives
    // "OrvaneAdManager_x".
    const std::string name = adType.empty() ? "OrvaneAdManager" : "OrvaneAdManager_" + adType;
    for (const Ref<AdManager>& manager : *instanceList) {
        if (manager && manager->node().name == name) return *manager;
    }
    Node& node = World::current().root().AddChild(name);
    node.KeepAcrossScreens();
    return *instanceList->emplace_back(node.Add<AdManager>(adType));
}

AdManager::AdManager(std::string adType) : adType_(std::move(adType)), random_(DateTime::UtcNow().ticks()) {}

void AdManager::EnqueueEvent(Action action) {
    // DequeueEvent returns an empty action to say that the queue is empty, so a queued one would
    // stop Update early.
    if (!action) return;
    {
        // Released before Wake, so that the main thread does not meet a held lock.
        const std::scoped_lock lock(eventMutex_);
        eventOnSubThraed_.push_back(std::move(action));
    }
    gorvex::MainThread::Wake();
}

// Moves the action out, so that it runs without the lock and may itself enqueue events.
Action AdManager::DequeueEvent() {
    const std::scoped_lock lock(eventMutex_);
    if (eventOnSubThraed_.empty()) return {};
    Action oldest = std::move(eventOnSubThraed_.front());
    eventOnSubThraed_.pop_front();
    return oldest;
}

Wakeup AdManager::NextWork() {
    const std::scoped_lock lock(eventMutex_);
    // Nothing needs polling while the queue is empty, as EnqueueEvent wakes the main thread.
    return eventOnSubThraed_.empty() ? Wakeup::Never() : Wakeup::Now();
}

// Runs until the queue is empty, including events that the actions add meanwhile.
void AdManager::Update() {
    while (const Action action = DequeueEvent()) LogFailure(action);
}

void AdManager::OnPause(bool paused) {
    if (paused || IsDevelopmentRun() || !isInitialized_ || showingMovie_) return;
    // Lists taken at 9:00 are left alone on a return at 11:59 and fetched anew from 12:00.
    if (DateTime::UtcNow() >= lastTimeGetAdNetwork_ + listLifetime) GetAdNetwork();
}

void AdManager::GetAdNetwork() {
    if (!connecting_) StartRoutine(_GetAdNetwork());
}

// A call made during a fetch finishes at once, without waiting for that fetch.
Routine AdManager::_GetAdNetwork() {
    // On the manager itself, so that a caller that goes away cannot leave the fetch half done.
    if (!connecting_) co_await StartRoutine(Fetch());
}

Routine AdManager::Fetch() {
    connecting_ = true;
    auto& connector = node().Add<ConnectorGetAdNetwork>();
    co_await connector.StartRoutine(connector.Connect(adType_));
    connecting_ = false;
    TakeAnswer(connector);
    // Comes last, because the answer lives in the connector.
    connector.DestroyComponent();
}

// A failed fetch leaves the earlier lists in use; the stored id helps only when there are no
// networks at all. The time is set after a failure too, so OnPause waits the full lifetime before
// it tries again.
void AdManager::TakeAnswer(const ConnectorGetAdNetwork& answer) {
    if (answer.success()) UpdateLists(answer);
    if (adNetworks_.empty()) FallBackToLastMediation();
    lastTimeGetAdNetwork_ = DateTime::UtcNow();
    isInitialized_ = true;
}

void AdManager::UpdateLists(const ConnectorGetAdNetwork& answer) {
    // The current network may be among those dropped, so it is let go before they are destroyed.
    adNetworkCurrent_ = nullptr;
    for (const auto& dropped : UpdateList(adNetworks_, answer.adInfos, node())) dropped->Destroy(adNetworks_);
    for (const auto& entry : answer.adInfos) {
        if (entry.id == AdNetwork::Id::AdMobMediation) StoreLastMediation(TextAt(entry.parameter, 0));
    }
    adNetworkCurrent_ = ChoiceRandom(adNetworks_);
    reloadTime_ = answer.reloadTime;

    UpdateList(movies_, answer.movieInfos, node());
    // Highest priority first; equal ones keep the server's order, so 5, 9, 5 becomes 9, 5, 5.
    std::ranges::stable_sort(movies_, std::greater(), [](const auto& slot) { return slot->priority; });

    // The answer decides about the slots that are set aside too; no ready run brings them back afterwards.
    std::ranges::move(std::exchange(interstitialsSetAside_, {}), std::back_inserter(interstitials_));
    // Since the slots set aside have rejoined the list, one that is listed again is kept instead
    // of made anew.
    UpdateList(interstitials_, answer.interstitialInfos, node());
}

void AdManager::FallBackToLastMediation() {
    const std::string mediationId = Preferences::GetString(KEY_LAST_MEDIATION);
    if (mediationId.empty()) return;
    const auto slot = adNetworks_.emplace_back(std::make_shared<AdNetwork>(node()));
    slot->Init(AdNetwork::Id::AdMobMediation);
    // The id goes first, where UpdateLists reads it from the server's entry.
    slot->SetParameter({mediationId}, 0);
    adNetworkCurrent_ = ChoiceRandom(adNetworks_);
}

int AdManager::ChoiceRandomIndex(std::span<const int> priorities) {
    // Gives -1 for an empty list and 0 for a single entry, whatever its weight.
    if (priorities.size() <= 1) return static_cast<int>(priorities.size()) - 1;

    std::vector<int64_t> totals;
    int64_t sum = 0;
    // Running totals: weights 3, 0, 2 give 3, 3, 5. Draws 0 to 2 pick the first entry, 3 and 4 the
    // third, and the weightless one is not picked. Negative weights count as 0, and 64 bits keep
    // the sum from overflowing.
    for (const int priority : priorities) totals.push_back(sum += std::max(priority, 0));

    // Needs an end of at least 1; the checks for a short list and a zero sum see to that.
    const auto drawBelow = [this](int64_t end) { return std::uniform_int_distribution<int64_t>(0, end - 1)(random_); };
    // With no weight anywhere, all entries are equally likely.
    if (sum == 0) return static_cast<int>(drawBelow(std::ssize(priorities)));
    return static_cast<int>(std::ranges::upper_bound(totals, drawBelow(sum)) - totals.begin());
}

}  // namespace Orvane::Ad
