#include <gtest/gtest.h>

#include "platform/core/home_folder.h"
#include "support/game/game_driver.h"

namespace gorvex {
namespace {

TEST(Launch, EveryRunBeginsAtTheBootScreenAndKnowsItsBackEnd) {
    test::GameDriver game;
    for (int run = 0; run < 2; ++run) {
        game.Step();
        EXPECT_EQ(game.world().screenName(), "Boot");
        EXPECT_EQ(Device::current().options().serverUrl, game.server().url());
        game.Restart();
    }
}

TEST(Launch, AHomeFolderServesOneProgramAtATime) {
    const test::TempFolder folder;
    std::optional<HomeLock> first(std::in_place, folder.path() / "home");
    EXPECT_THROW(HomeLock{folder.path() / "home"}, std::runtime_error);
    first.reset();
    EXPECT_NO_THROW(HomeLock{folder.path() / "home"});
}

}  // namespace
}  // namespace gorvex
