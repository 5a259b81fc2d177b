// The measures of the screen that banners and layouts go by, in screen pixels.
#pragma once

#include "platform/graphics/geometry.h"

namespace Orvane::Ad {

class AdPluginNative {
public:
    enum class AspectType { Unknown, iPad, iPhone6p, iPhone6, iPhone5, iPhone4 };

    // A banner always spans the screen's short side.
    static gorvex::Vec2 GetBannerSize();
    static AspectType GetAspectType();
    static float GetStatusBarHeight() { return 0; }
    static float GetStatusBarHeightNative() { return 0; }
    static bool IsIPhoneX() { return false; }
};

}  // namespace Orvane::Ad
