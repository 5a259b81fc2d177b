// The interstitial of a development run: ready after a second, and shown as two plain buttons.
#pragma once

#include "ads/mediation/ad_network.h"

namespace Orvane::Ad {

class AdPluginInterstitialEditor : public AdPluginInterstitial {
public:
    void SetParameter(const ParameterList& parameter) override;
    void Ready() override;
    bool IsReady() const override { return loaded_; }

    AdNetworkInterstitial::Id id = AdNetworkInterstitial::Id::None;

private:
    void StartInterstitial() override;
    void FinishReady();

    bool loaded_ = false;
};

}  // namespace Orvane::Ad
