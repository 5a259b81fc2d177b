// The banner of a development run: a plain button that names its network and counts its reloads.
#pragma once

#include "ads/mediation/ad_network.h"

namespace Orvane::Ad {

class AdPluginEditor : public AdPlugin {
public:
    void SetParameter(const ParameterList& parameter) override;
    void CreateBanner(Position position) override;
    void DestroyBanner() override;
    void SetVisible(bool visible) override;
    void Reload() override;

    AdNetwork::Id id = AdNetwork::Id::None;

private:
    void OnCreate() override;
    void Redraw();

    bool createdBanner_ = false;
    Position position_ = Position::Top;
    bool visible_ = false;
    int reloadCnt_ = 0;
    float statusBarHeight_ = 0;
    Vec2 bannerSize_{0, 0};
    Ref<Node> drawing_;
};

}  // namespace Orvane::Ad
