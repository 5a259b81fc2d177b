// The game's only door to the ad library: the top banner, the in-house bottom banner, interstitials and rewarded
// videos. The server switch "disable_ad" turns off all but the videos.
#pragma once

#include <functional>

#include "kit/singleton_component.h"

namespace Orvane::Ad {
class AdManager;
}

namespace gorvex {

class AdManagerApp : public SingletonComponent<AdManagerApp> {
public:
    using ResultCallback = std::function<void(bool)>;

    // The ad start-up. Until it has run there are no networks, so nothing is shown.
    Routine Init();
    Routine GetAdNetwork();
    bool initialized() const { return initialized_; }

    void SetVisible(bool visible);
    void SetVisibleOrvane(bool visible, bool reload);
    void DestroyBanner();
    void DestroyBannerOrvane();
    // Reloads the top banner, unless it reloads on a timer.
    void ReloadIf();

    bool IsReadyInterstitial() const;
    void ReadyInterstitial(ResultCallback onFinish);
    Routine ShowInterstitial();

    // The first ReadyMovie of the run. Once that has ended it does nothing, and does not call back.
    void InitMovie(Action onFinish);
    bool initializedMovie() const { return initializedMovie_; }
    // Waits about five seconds at most; ask IsReadyMovie afterwards.
    Routine ReadyMovie(Action onFinish);
    bool IsReadyMovie() const;
    // onResult: whether the video was watched to its reward.
    void ShowMovie(ResultCallback onResult);

    const Ref<Orvane::Ad::AdManager>& adManager() const { return adManager_; }
    const Ref<Orvane::Ad::AdManager>& adManagerOrvane() const { return adManagerOrvane_; }

protected:
    void OnCreate() override;

private:
    Ref<Orvane::Ad::AdManager> adManager_;
    Ref<Orvane::Ad::AdManager> adManagerOrvane_;
    bool initialized_ = false;
    bool initializedMovie_ = false;
    bool disableAd_ = false;
};

}  // namespace gorvex
