// Shows one in-house ad: downloads its picture, spans the screen's short side with it, and opens its link on a tap.
// It measures in screen pixels.
#pragma once

#include "ads/mediation/ad_plugin.h"
#include "platform/scene/collider.h"
#include "platform/ui/sprite.h"

namespace Orvane::Ad {

class AdView : public Component {
public:
    using ResultCallback = std::function<void(bool isShown)>;

    // The part of the screen's height that nothing hides, from the bottom.
    struct SafeArea {
        float y;
        float height;
    };

    static void Template(Node& root);
    static float OffsetY(AdPlugin::Position position, float screenHeight, SafeArea safeArea);

    // Raises for an unknown position.
    void SetPosition(AdPlugin::Position position);
    void SetVisible(bool visible);
    // Does not call back while another load runs, nor for the picture that is shown already.
    void LoadAd(const std::string& bannerUrl, const std::string& clickUrl, ResultCallback onFinish);
    void OnClickBanner();

    Ref<gorvex::Widget> bannerRectT;
    Ref<gorvex::Collider> bannerButton;

private:
    Routine Load(std::string bannerUrl, ResultCallback onFinish);
    void CreateBannerImage(gorvex::TexturePtr texture);
    void SetBannerSize();
    void UpdateVisible();
    void OpenURL() const;

    Ref<gorvex::Picture> bannerImage_;
    std::string bannerUrlLast_;
    std::string clickUrl_;
    bool visible_ = false;
    float offsetY_ = 0;
    bool loadingAd_ = false;
};

}  // namespace Orvane::Ad
