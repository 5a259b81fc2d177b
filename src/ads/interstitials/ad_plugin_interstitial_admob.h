// The AdMob interstitial. Its SDK object is made once and keeps the unit id that it was made with.
#pragma once

#include "ads/mediation/ad_plugin.h"
#include "platform/services/ad_sdks/admob_sdk.h"

namespace Orvane::Ad {

class AdPluginInterstitialAdMob : public AdPluginInterstitial {
public:
    void SetParameter(const ParameterList& parameter) override;
    void Ready() override;
    bool IsReady() const override { return interstitial_ && interstitial_->isLoaded(); }

private:
    void StartInterstitial() override { interstitial_ ? interstitial_->Show() : FailShow(); }
    void OnDestroy() override { interstitial_.reset(); }
    void OnEvent(gorvex::AdMobSdk::Event event, const std::string& detail);

    std::string adUnitId_;
    std::optional<gorvex::AdMobSdk::Interstitial> interstitial_;
};

}  // namespace Orvane::Ad
