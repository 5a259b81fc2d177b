// The AppLovin interstitial. It hears the texts of that network's videos too, and ignores them.
#pragma once

#include "ads/mediation/ad_plugin.h"
#include "platform/services/ad_sdks/applovin_sdk.h"

namespace Orvane::Ad {

class AdPluginInterstitialAppLovin : public AdPluginInterstitial, public gorvex::AppLovinSdk::Receiver {
public:
    void SetParameter(const ParameterList& /*parameter*/) override {}
    void Ready() override;
    bool IsReady() const override;
    void onAppLovinEventReceived(const std::string& ev) override;

private:
    void StartInterstitial() override;
};

}  // namespace Orvane::Ad
