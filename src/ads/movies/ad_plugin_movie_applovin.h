// The AppLovin rewarded video. Its network does not tell how far a video was watched: every one that closes counts.
#pragma once

#include "ads/mediation/ad_plugin.h"
#include "platform/services/ad_sdks/applovin_sdk.h"

namespace Orvane::Ad {

class AdPluginMovieAppLovin : public AdPluginMovie, public gorvex::AppLovinSdk::Receiver {
public:
    void SetParameter(const ParameterList& /*parameter*/) override {}
    void Ready() override;
    bool IsReady() const override;
    void onAppLovinEventReceived(const std::string& ev) override;

private:
    void StartMovie() override;
};

}  // namespace Orvane::Ad
