// The rewarded video of the engine's own network, whose SDK loads by itself once it has its game id.
#pragma once

#include "ads/mediation/ad_plugin.h"
#include "platform/services/ad_sdks/engine_ads_sdk.h"

namespace Orvane::Ad {

class AdPluginMovieEngineAds : public AdPluginMovie, public gorvex::EngineAdsSdk::Listener {
public:
    void SetParameter(const ParameterList& parameter) override;
    void Ready() override;
    bool IsReady() const override { return isSupported_ && sdk_->isReady(); }

    void OnAdsReady(const std::string& placementId) override;
    void OnAdsError(const std::string& message) override;
    void OnAdsStart(const std::string& placementId) override;
    void OnAdsFinish(const std::string& placementId, gorvex::EngineAdsSdk::ShowResult result) override;

private:
    void StartMovie() override;
    void OnCreate() override { sdk_ = gorvex::EngineAdsSdk::instance(); }
    void OnDestroy() override;
    void AddListenerOnce();

    Ref<gorvex::EngineAdsSdk> sdk_;
    bool isSupported_ = false;
    bool isAddListner_ = false;
};

}  // namespace Orvane::Ad
