/*
 * Loads and shows an AdMob interstitial. Ready creates the SDK object if there is none and starts
 * a load; OnEvent receives the SDK's answers, ends the wait for the load and later ends the show.
 */
#include "ads/interstitials/ad_plugin_interstitial_admob.h"

#include "ads/banners/ad_plugin_admob.h"

namespace Orvane::Ad {

using namespace gorvex;

void AdPluginInterstitialAdMob::SetParameter(const ParameterList& parameter) {
    adUnitId_ = TextAt(parameter, 0);
    Log::Debug("SetParameter(" + adUnitId_ + ")");
}

void AdPluginInterstitialAdMob::Ready() {
    if (!interstitial_) {
        interstitial_.emplace(adUnitId_,
                              [this](AdMobSdk::Event event, const std::string& detail) { OnEvent(event, detail); });
    }
    // Runs on repeated calls too, so the one object loads ad after ad.
    interstitial_->Load(AdPluginAdMob::GetRequest());
}

void AdPluginInterstitialAdMob::OnEvent(AdMobSdk::Event event, const std::string& detail) {
    switch (event) {
        case AdMobSdk::Event::Loaded:
            Log::Debug("Interstitial_OnAdLoaded eventArgs=" + detail);
            return QueueFinishReady();
        // A failure ends the wait just as a success does; IsReady tells them apart.
        case AdMobSdk::Event::FailedToLoad:
            Log::Debug("Interstitial_OnAdFailedToLoad e.Message=" + detail);
            return QueueFinishReady();
        case AdMobSdk::Event::Opening: return Log::Debug("Interstitial_OnAdOpening eventArgs=" + detail);
        case AdMobSdk::Event::Closed: Log::Debug("Interstitial_OnAdClosed eventArgs=" + detail); return EndShow();
    }
}

}  // namespace Orvane::Ad
