/*
 * Works out banner sizes and screen classes from the current screen, and forwards banner requests
 * to a native object made in OnCreate. Requests pass through Call, which drops them while that
 * object does not exist.
 */
#include "ads/banners/ad_plugin_native.h"

#include <algorithm>

#include <fmt/format.h>

#include "ads/mediation/member_name.h"
#include "platform/core/device.h"

namespace Orvane::Ad {

using namespace gorvex;

namespace {

constexpr Vec2 phoneBanner{320, 50};
constexpr Vec2 tabletBanner{768, 90};

// The tests run in order, and each bound relies on those before it: 2048x1536 gives 1.333 and
// iPad, 1920x1080 gives 1.7778 and iPhone6p, a ratio of 2 gives Unknown. A ratio of 1.3 or less
// ends as iPhone4.
AdPluginNative::AspectType Classify(float ratio) {
    using enum AdPluginNative::AspectType;
    if (ratio > 1.3f && ratio < 1.4166667f) return iPad;
    if (ratio < 1.6375f) return iPhone4;
    if (ratio < 1.7763889f) return iPhone5;
    if (ratio < 1.7782222f) return iPhone6p;
    return ratio < 1.8f ? iPhone6 : Unknown;
}

}  // namespace

Vec2 AdPluginNative::GetBannerSize() {
    const ScreenSize screen = Device::current().screen();
    const Vec2 base = GetAspectType() == AspectType::iPad ? tabletBanner : phoneBanner;
    // On a 1080x1920 screen the factor is 1080 / 320 = 3.375, so the banner measures 1080 x
    // 168.75.
    return base * (static_cast<float>(std::min(screen.width, screen.height)) / base.x);
}

AdPluginNative::AspectType AdPluginNative::GetAspectType() {
    const ScreenSize screen = Device::current().screen();
    // minmax returns references here, so the screen has to stay a named local.
    const auto [shortSide, longSide] = std::minmax(screen.width, screen.height);
    const float ratio = static_cast<float>(longSide) / static_cast<float>(shortSide);
    const AspectType type = Classify(ratio);
    Log::Info(fmt::format("w={},h={},aspect={},result={}", shortSide, longSide, ratio,
                          MemberName(type, {"Unknown", "iPad", "iPhone6p", "iPhone6", "iPhone5", "iPhone4"})));
    return type;
}

void AdPluginNative::OnCreate() {
    adInstance_ = NativeObject::Create(pluginClassName(), node().name, IsDebugBuild());
}

// The native side is told before its object is released; later calls do nothing.
void AdPluginNative::OnDestroy() {
    Call("onDestroy");
    adInstance_.reset();
}

void AdPluginNative::Call(const std::string& method, NativeObject::Argument argument) {
    if (adInstance_) adInstance_->Call(method, argument);
}

}  // namespace Orvane::Ad
