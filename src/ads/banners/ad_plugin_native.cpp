#include "ads/banners/ad_plugin_native.h"

#include <algorithm>

#include "platform/core/device.h"

namespace Orvane::Ad {

using namespace gorvex;

Vec2 AdPluginNative::GetBannerSize() {
    const ScreenSize screen = Device::current().screen();
    const Vec2 base = GetAspectType() == AspectType::iPad ? Vec2{768, 90} : Vec2{320, 50};
    return base * (static_cast<float>(std::min(screen.width, screen.height)) / base.x);
}

AdPluginNative::AspectType AdPluginNative::GetAspectType() {
    const ScreenSize screen = Device::current().screen();
    const auto [shortSide, longSide] = std::minmax(screen.width, screen.height);
    const float ratio = static_cast<float>(longSide) / static_cast<float>(shortSide);
    return ratio > 1.3f && ratio < 1.4166667f ? AspectType::iPad : AspectType::Unknown;
}

}  // namespace Orvane::Ad
