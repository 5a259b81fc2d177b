// What the kit asks of the app above it. app/ fills these in; a hook that is left alone does nothing.
#pragma once

#include <functional>
#include <string>

#include "platform/scene/component.h"

namespace gorvex {

struct KitHooks {
    using ReadyCallback = std::function<void(bool isReady)>;

    // The hooks of this run.
    static KitHooks& instance();

    std::function<void()> destroyBannerOrvane = [] {};
    std::function<void(ReadyCallback)> readyInterstitial = [](const ReadyCallback& onFinish) { onFinish(false); };
    std::function<bool()> isReadyInterstitial = [] { return false; };
    std::function<Routine()> showInterstitial = [] { return Routine(); };

    // What the ad plugin measures, in screen pixels.
    std::function<bool()> isIPhoneX = [] { return false; };
    std::function<float()> statusBarHeight = [] { return 0.f; };
    std::function<Vec2()> bannerSize = [] { return Vec2{0, 0}; };

    std::function<bool(const std::string& key)> serverSwitch = [](const std::string&) { return false; };
    std::function<std::string()> serverUrl = [] { return std::string(); };
    // Uploads the changed game data with an exchange that it puts on the node for as long as that takes.
    std::function<Routine(Ref<Node> host)> sendGameData = [](const Ref<Node>&) { return Routine(); };
};

}  // namespace gorvex
