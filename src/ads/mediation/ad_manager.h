// The mediation of one ad type: it asks the ad server which networks to use, chooses among them, and runs the banner
// cycle and the full-screen shows. The main manager has the empty ad type; the in-house banner has one of its own.
#pragma once

#include <deque>
#include <mutex>
#include <random>

#include "ads/mediation/ad_network.h"
#include "platform/core/date_time.h"

namespace Orvane::Ad {

class ConnectorGetAdNetwork;

class AdManager : public Component {
public:
    using ResultCallback = std::function<void(bool)>;

    static constexpr char KEY_LAST_MEDIATION[] = "SHIPg69dNCo0";

    static AdManager& instance() { return GetInstance(""); }
    static AdManager& GetInstance(const std::string& adType);

    explicit AdManager(std::string adType);

    // The network lists. Neither call does anything while a fetch is under way.
    void GetAdNetwork();
    Routine _GetAdNetwork();
    // The first fetch has ended, well or badly.
    bool isInitialized() const { return isInitialized_; }
    const SlotList<AdNetwork>& adNetworks() const { return adNetworks_; }
    const SlotList<AdNetworkInterstitial>& interstitials() const { return interstitials_; }
    const SlotList<AdNetworkMovie>& movies() const { return movies_; }
    const std::shared_ptr<AdNetwork>& adNetworkCurrent() const { return adNetworkCurrent_; }
    void SetAdNetworkCurrent(std::shared_ptr<AdNetwork> slot) { adNetworkCurrent_ = std::move(slot); }
    void RemoveInterstitial(const std::shared_ptr<AdNetworkInterstitial>& slot) { std::erase(interstitials_, slot); }

    // By weight, where a negative one counts as 0; evenly when all are 0. An empty list gives -1, or no slot.
    int ChoiceRandomIndex(std::span<const int> priorities);
    template <class Entry>
    std::shared_ptr<Entry> ChoiceRandom(const std::vector<std::shared_ptr<Entry>>& entries) {
        std::vector<int> priorities;
        for (const auto& entry : entries) priorities.push_back(entry->priority);
        const int index = ChoiceRandomIndex(priorities);
        return index < 0 ? nullptr : entries[index];
    }

    // Banners.
    static float GetStatusBarHeight() { return 0; }
    static Vec2 GetBannerSize();
    void CreateBanner(AdPlugin::Position position);
    bool isCreatedBanner() const { return adNetworkCurrent_ && adNetworkCurrent_->createdBanner(); }
    void SetVisible(bool visible);
    bool visible() const { return visible_; }
    void Reload();
    void DestroyBanner();
    // In seconds; 0 or less for no timed reload.
    int reloadTime() const { return reloadTime_; }

    // The banner adapters' reports. That of a reload is "true" or "false"; the other texts are for the log.
    void OnFinishCreateBanner(const std::string& text);
    void OnFinishReloadBanner(const std::string& text);
    void OnClickBanner(const std::string& text);

    // Interstitials and rewarded videos. A show hides the banner and silences the app until a frame after its end.
    void ReadyInterstitial(ResultCallback onFinish) { StartRoutine(_ReadyInterstitial(std::move(onFinish))); }
    bool IsReadyInterstitial() const;
    void ShowInterstitial(Action onFinish) { StartRoutine(_ShowInterstitial(std::move(onFinish))); }
    Routine _ShowInterstitial(Action onFinish);
    void ReadyMovie() { StartRoutine(_ReadyMovie()); }
    bool IsReadyMovie() const;
    // onFinish: whether the video was watched to its reward.
    void ShowMovie(ResultCallback onFinish) { StartRoutine(_ShowMovie(std::move(onFinish))); }

    // From any thread: the action runs on the main thread, in this manager's next update.
    void EnqueueEvent(Action action);

    bool isMute = false;  // for the networks that have such a setting

    // The end of a fetch: the lists of a good answer replace the old ones, and without networks the last
    // mediation that the server named stands in.
    void TakeAnswer(const ConnectorGetAdNetwork& answer);

private:
    // What a full-screen advert interrupts.
    struct Interruption {
        bool wasVisible;
        float volume;
        uint64_t orders;  // the banner orders given by then
    };

    void Update() override;
    Wakeup NextWork() override;
    void OnPause(bool paused) override;
    Action DequeueEvent();

    Routine Fetch();
    void UpdateLists(const ConnectorGetAdNetwork& answer);
    void FallBackToLastMediation();

    AdNetwork::Id currentId() const { return adNetworkCurrent_ ? adNetworkCurrent_->id() : AdNetwork::Id::None; }
    void ApplyVisible(bool visible);
    void ArmReloadTimer();
    void CancelReloadTimer() { CancelInvoke(); }

    Routine _ReadyInterstitial(ResultCallback onFinish);
    Routine _ReadyMovie();
    Routine _ShowMovie(ResultCallback onFinish);
    Interruption Interrupt();
    void Restore(Interruption interruption);

    const std::string adType_;
    SlotList<AdNetwork> adNetworks_;
    std::shared_ptr<AdNetwork> adNetworkCurrent_;
    SlotList<AdNetworkMovie> movies_;  // highest priority first
    SlotList<AdNetworkInterstitial> interstitials_;
    SlotList<AdNetworkInterstitial> interstitialsSetAside_;  // by the ready runs under way
    std::mt19937_64 random_;
    gorvex::DateTime lastTimeGetAdNetwork_;
    int reloadTime_ = 0;
    bool isInitialized_ = false;
    bool connecting_ = false;
    bool visible_ = false;
    // Counts the game's own orders to show, hide, create or destroy the banner: one given during a full-screen advert
    // stands, so the advert does not show the banner again on a screen that has since hidden it.
    uint64_t bannerOrders_ = 0;
    bool showingMovie_ = false;

    std::mutex eventMutex_;
    std::deque<Action> eventOnSubThraed_;
};

}  // namespace Orvane::Ad
