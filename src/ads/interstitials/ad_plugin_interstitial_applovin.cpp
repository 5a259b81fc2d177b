/*
 * Loads and shows interstitials through the shared AppLovin SDK, whose answers come back as event
 * texts. In a development run the SDK is left alone: Ready does nothing, IsReady is false and a
 * show fails at once.
 */
#include "ads/interstitials/ad_plugin_interstitial_applovin.h"

#include "ads/applovin_manager.h"
#include "platform/core/device.h"

namespace Orvane::Ad {

using namespace gorvex;

void AdPluginInterstitialAppLovin::Ready() {
    if (IsDevelopmentRun()) return;
    AppLovinManager::Initialize(node().name);
    AppLovinSdk::instance().LoadInterstitial();
}

bool AdPluginInterstitialAppLovin::IsReady() const {
    return !IsDevelopmentRun() && AppLovinSdk::instance().hasInterstitial();
}

void AdPluginInterstitialAppLovin::StartInterstitial() {
    if (IsDevelopmentRun()) return FailShow();
    AppLovinManager::SetMute();
    AppLovinSdk::instance().ShowInterstitial();
}

void AdPluginInterstitialAppLovin::onAppLovinEventReceived(const std::string& ev) {
    Log::Debug("onAppLovinEventReceived(ev=" + ev + ")");
    // Both outcomes end the wait; IsReady then asks the SDK which it was.
    if (ev == "LOADEDINTER" || ev == "LOADINTERFAILED") OnFinishReady();
    if (ev == "CLICKED") SetIsClick(true);
    if (ev == "HIDDENINTER") EndShow();
}

}  // namespace Orvane::Ad
