/*
 * Checks that the share button calls its handler, and that a switch in the operator's file removes
 * it once a connection has been made.
 */
#include "options/button_share.h"

#include <gtest/gtest.h>

#include "support/game/game_driver.h"
#include "sync/connection_boot.h"

namespace gorvex::test {
namespace {

TEST(ButtonShare, TheServerCanTakeItAway) {
    GameDriver game;
    int shares = 0;
    const Layout layout = [&](Node& root) { ui::ShareButton(root, {0, 0}, [&] { ++shares; }); };
    Node& screen = game.Show(layout);
    game.Tap("Share");
    EXPECT_EQ(shares, 1);

    game.SetOperatorFile(R"({"switches": {"disable_share_button": true}})");
    game.RunRoutine(screen.Add<ConnectionBoot>().Connect());
    // The layout is built again because the switch is checked against a fresh button.
    game.Show(layout);
    EXPECT_FALSE(game.IsShown("Share"));
}

}  // namespace
}  // namespace gorvex::test
