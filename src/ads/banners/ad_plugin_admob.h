// The AdMob banner, for the mediation slot (320x50) and the plain one (full width).
#pragma once

#include "ads/mediation/ad_plugin.h"
#include "platform/services/ad_sdks/admob_sdk.h"

namespace Orvane::Ad {

class AdPluginAdMob : public AdPlugin {
public:
    // Built once a run, and shared with the interstitial. Test devices that are added later do not reach it.
    static const gorvex::AdMobSdk::Request& GetRequest();

    void SetParameter(const ParameterList& parameter) override;
    void CreateBanner(Position position) override;
    void DestroyBanner() override { bannerView_.reset(); }
    void SetVisible(bool visible) override;
    void Reload() override;

    bool isMediation = false;

private:
    void OnDestroy() override { DestroyBanner(); }
    void OnEvent(gorvex::AdMobSdk::Event event, const std::string& detail) const;

    std::string adUnitId_;
    std::optional<gorvex::AdMobSdk::Banner> bannerView_;
};

}  // namespace Orvane::Ad
