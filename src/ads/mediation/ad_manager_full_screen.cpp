// Interstitials, chosen by weight, and rewarded videos, tried by rank.
#include <algorithm>

#include "ads/client/ad_result.h"
#include "ads/mediation/ad_manager.h"
#include "platform/audio/audio.h"
#include "platform/scene/world.h"

namespace Orvane::Ad {

using namespace gorvex;

namespace {

// Seconds for each network that is tried.
constexpr double interstitialReadyLimit = 30;
constexpr double movieReadyLimit = 10;

template <class Slot>
Routine AwaitReady(std::shared_ptr<Slot> slot, double limit) {
    const double deadline = Time::now() + limit;
    // A flag for this wait alone: a report that comes too late must not end a later one.
    const auto isWaiting = std::make_shared<bool>(true);
    slot->Ready([isWaiting] { *isWaiting = false; });
    co_await While([&] { return *isWaiting && Time::now() < deadline; });
}

template <class Slot>
std::shared_ptr<Slot> FirstReady(const SlotList<Slot>& slots) {
    const auto ready = std::ranges::find_if(slots, &Slot::IsReady);
    return ready == slots.end() ? nullptr : *ready;
}

// A log that cannot be saved must not leave the app silent.
void Record(const std::function<void(AdResult&)>& record) {
    LogFailure([&] { record(*AdResult::instance()); });
}

}  // namespace

bool AdManager::IsReadyInterstitial() const {
    return FirstReady(interstitials_) != nullptr;
}

bool AdManager::IsReadyMovie() const {
    return FirstReady(movies_) != nullptr;
}

Routine AdManager::_ReadyInterstitial(ResultCallback onFinish) {
    // A fetch or another run may take a slot during any wait, so each move first checks that it is still there.
    SlotList<AdNetworkInterstitial> setAside;
    while (const auto slot = ChoiceRandom(interstitials_)) {
        co_await StartRoutine(AwaitReady(slot, interstitialReadyLimit));
        if (slot->IsReady() && std::ranges::count(interstitials_, slot) > 0) break;
        if (std::erase(interstitials_, slot) == 0) continue;
        setAside.push_back(slot);
        interstitialsSetAside_.push_back(slot);
    }
    for (const auto& slot : setAside) {
        if (std::erase(interstitialsSetAside_, slot) > 0) interstitials_.push_back(slot);
    }
    if (onFinish) onFinish(IsReadyInterstitial());
}

Routine AdManager::_ReadyMovie() {
    // By index: the list may change during a wait.
    for (size_t i = 0; i < movies_.size(); ++i) {
        const auto slot = movies_[i];
        co_await StartRoutine(AwaitReady(slot, movieReadyLimit));
        if (slot->IsReady()) co_return;
    }
}

Routine AdManager::_ShowInterstitial(Action onFinish) {
    const Interruption interruption = Interrupt();
    if (const auto slot = FirstReady(interstitials_)) {
        co_await StartRoutine(slot->Show());
        if (slot->IsClick()) Record([&](AdResult& log) { log.OnClickInterstitial(slot->id()); });
        if (slot->IsError()) RemoveInterstitial(slot);
        Record([&](AdResult& log) { log.OnFinishShowInterstitial(slot->id(), !slot->IsError()); });
    }
    co_await NextFrame();
    Restore(interruption);
    if (onFinish) onFinish();
}

Routine AdManager::_ShowMovie(ResultCallback onFinish) {
    bool result = false;
    showingMovie_ = true;
    const Interruption interruption = Interrupt();
    if (const auto slot = FirstReady(movies_)) {
        Record([&](AdResult& log) { log.OnShowMovie(slot->id()); });
        co_await StartRoutine(slot->Show());
        result = slot->IsComplete();
        if (slot->IsError()) std::erase(movies_, slot);
        Record([&](AdResult& log) { log.OnFinishMovie(slot->id(), result); });
    }
    co_await NextFrame();
    Restore(interruption);
    showingMovie_ = false;
    if (onFinish) onFinish(result);
}

AdManager::Interruption AdManager::Interrupt() {
    const Interruption interruption{.wasVisible = visible_, .volume = Audio::volume(), .orders = bannerOrders_};
    if (visible_) ApplyVisible(false);
    Audio::SetVolume(0);
    return interruption;
}

void AdManager::Restore(Interruption interruption) {
    Audio::SetVolume(interruption.volume);
    if (interruption.wasVisible && bannerOrders_ == interruption.orders) LogFailure([this] { ApplyVisible(true); });
}

}  // namespace Orvane::Ad
