// Plays the whole game without a window, against its real local back end, which shares the stepped clock and stays
// up across restarts. No screen stands before the first step, so a test can prepare saves and settings first.
// Banners and videos are served, but no interstitial until a test sets SampleSteering::offersInterstitials.
//
//     GameDriver game({.screen = {1080, 2340}, .debugBuild = true});
//     game.Open("Title");
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/app.h"
#include "backend/server.h"
#include "support/scene/scene_driver.h"

namespace gorvex::test {

class GameDriver : public SceneDriver {
public:
    // With a server address in the options there is no local back end.
    explicit GameDriver(DeviceOptions options = {});
    ~GameDriver() override;

    // Goes straight to a screen, without a transition and in place of the boot screen if that is still to come.
    Node& Open(const std::string& screen);
    // Steps until the game itself has gone to the screen.
    void RunUntilScreen(const std::string& screen, double limit = defaultLimit, Where where = Where::current());

    // Plays the start-up, or the way back from another screen, until the title's buttons answer. Closes every message
    // and declines every question on the way, and returns their texts.
    std::vector<std::string> BootToTitle(Where where = Where::current());
    // From the settled title into a match, declining the tutorial; returns when the table is uncovered.
    void StartMatch(Where where = Where::current());

    backend::Server& server();
    // Replaces the operator's file. It may be partial, and is in force at once.
    void SetOperatorFile(std::string_view json);

private:
    void OnRunStart() override;

    std::optional<App> app_;
};

}  // namespace gorvex::test
