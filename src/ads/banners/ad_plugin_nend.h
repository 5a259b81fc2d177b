// The nend banner. Its SDK shows and refreshes it by itself, so nothing is reported to the manager.
#pragma once

#include "ads/mediation/ad_plugin.h"
#include "platform/services/ad_sdks/nend_sdk.h"

namespace Orvane::Ad {

// Gives the SDK the text from which it makes its banner.
class NendAdBannerParams : public gorvex::NendSdk::BannerParams {
public:
    // Raises for an unknown position.
    static int PositionToGravity(AdPlugin::Position position);
    static int GetMarginTop(AdPlugin::Position position);

    std::string MakeParams() const override;

    std::string apiKey;
    int spotID = 0;
    AdPlugin::Position position = AdPlugin::Position::Top;
};

class AdPluginNend : public AdPlugin {
public:
    void SetParameter(const ParameterList& parameter) override;
    void CreateBanner(Position position) override;
    void DestroyBanner() override;
    void SetVisible(bool visible) override;
    void Reload() override;

private:
    Ref<gorvex::NendSdk::Banner> banner_;
    std::string apiKey_;
    int spotID_ = 0;
    Position position_ = Position::Top;
};

}  // namespace Orvane::Ad
