/*
 * Runs one AdMob banner for the ad manager. SetParameter must come before CreateBanner, which
 * hands the unit id to the new view; Reload then loads an advert into it. The SDK's events return
 * through OnEvent, which queues the news for the manager.
 */
#include "ads/banners/ad_plugin_admob.h"

#include <stdexcept>

#include "ads/ad_config.h"
#include "ads/mediation/ad_manager.h"
#include "platform/core/device.h"

namespace Orvane::Ad {

using namespace gorvex;

// Built once a run, so test devices added after the first load do not reach it.
const AdMobSdk::Request& AdPluginAdMob::GetRequest() {
    static PerRun<std::optional<AdMobSdk::Request>> request;
    if (*request) return **request;
    AdMobSdk::Request& built = request->emplace();
    if (IsDebugBuild()) built.testDevices = AdConfig::adMobTestDevices();
    return built;
}

void AdPluginAdMob::SetParameter(const ParameterList& parameter) {
    adUnitId_ = TextAt(parameter, 0);
    Log::Debug("SetParameter(" + adUnitId_ + ")");
}

void AdPluginAdMob::CreateBanner(Position position) {
    // The old banner goes even if the position then proves invalid and the call raises.
    DestroyBanner();
    if (position < Position::Top || position > Position::BottomRight) {
        throw std::invalid_argument("unknown position=" + ToString(position));
    }
    using Size = AdMobSdk::Banner::Size;
    bannerView_.emplace(adUnitId_, isMediation ? Size::Standard320x50 : Size::FullWidth, static_cast<int>(position),
                        [this](AdMobSdk::Event event, const std::string& detail) { OnEvent(event, detail); });
    adManager().OnFinishCreateBanner(AdConfig::AD_CODE_ADMOB);
}

void AdPluginAdMob::SetVisible(bool visible) {
    if (bannerView_) bannerView_->SetVisible(visible);
}

void AdPluginAdMob::Reload() {
    if (bannerView_) bannerView_->Load(GetRequest());
}

void AdPluginAdMob::OnEvent(AdMobSdk::Event event, const std::string& detail) const {
    AdManager& manager = adManager();
    if (event == AdMobSdk::Event::Loaded) {
        Log::Debug("BannerView_OnAdLoaded eventArgs=" + detail);
        // Queued, not called from inside the SDK's event. The function holds the manager and not
        // this plugin, so the plugin may be gone when it runs.
        manager.EnqueueEvent([&manager] { manager.OnFinishReloadBanner("true"); });
    } else if (event == AdMobSdk::Event::FailedToLoad) {
        Log::Debug("BannerView_OnAdFailedToLoad e.Message=" + detail);
        manager.EnqueueEvent([&manager] { manager.OnFinishReloadBanner("false"); });
    } else if (event == AdMobSdk::Event::Opening) {
        Log::Debug("BannerView_OnAdOpening eventArgs=" + detail);
        manager.EnqueueEvent([&manager] { manager.OnClickBanner(AdConfig::AD_CODE_ADMOB); });
    }
}

}  // namespace Orvane::Ad
