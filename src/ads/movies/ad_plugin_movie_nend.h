// The nend rewarded video. Its SDK object is made once, and loads again after every show.
#pragma once

#include "ads/mediation/ad_plugin.h"
#include "platform/services/ad_sdks/nend_sdk.h"

namespace Orvane::Ad {

class AdPluginMovieNend : public AdPluginMovie {
public:
    void SetParameter(const ParameterList& parameter) override;
    void Ready() override;
    bool IsReady() const override { return rewardedVideoAd_ && rewardedVideoAd_->isLoaded(); }

private:
    void StartMovie() override { rewardedVideoAd_ ? rewardedVideoAd_->Show() : FailShow(); }
    void OnDestroy() override { rewardedVideoAd_.reset(); }
    void OnNotice(const gorvex::NendSdk::Video::Notice& notice);
    void FinishShow(bool success);

    std::string apiKey_;
    std::string spotId_;
    std::optional<gorvex::NendSdk::Video> rewardedVideoAd_;
};

}  // namespace Orvane::Ad
