// A banner that a native object of the host platform draws; a subclass names that object's class. Also the measures
// that banners and layouts go by, in screen pixels.
#pragma once

#include "ads/mediation/ad_plugin.h"
#include "platform/services/ad_sdks/native_object.h"

namespace Orvane::Ad {

class AdPluginNative : public AdPlugin {
public:
    enum class AspectType { Unknown, iPad, iPhone6p, iPhone6, iPhone5, iPhone4 };

    // A banner always spans the screen's short side.
    static Vec2 GetBannerSize();
    static AspectType GetAspectType();
    static float GetStatusBarHeight() { return 0; }
    static float GetStatusBarHeightNative() { return 0; }
    static bool IsIPhoneX() { return false; }

    void SetParameter(const ParameterList& /*parameter*/) override {}
    void CreateBanner(Position position) override { Call("createBanner", static_cast<int>(position)); }
    void DestroyBanner() override { Call("destroyBanner"); }
    void SetVisible(bool visible) override { Call("setVisibleBanner", visible); }
    void Reload() override { Call("reloadBanner"); }

protected:
    virtual std::string pluginClassName() const { return ""; }
    void OnCreate() override;
    void OnDestroy() override;
    void OnPause(bool paused) override { Call("onPause", paused); }

private:
    void Call(const std::string& method, gorvex::NativeObject::Argument argument = {});

    std::unique_ptr<gorvex::NativeObject> adInstance_;
};

}  // namespace Orvane::Ad
