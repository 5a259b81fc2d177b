// The rule and option windows over a real match.
#include <gtest/gtest.h>

#include "kit/global_data.h"
#include "progress/game_progress.h"
#include "support/game/table_player.h"

namespace gorvex::test {
namespace {

// Changes two table rules from the windows of a running match, suspends to the title, restarts the
// program and resumes, to show that the round in play keeps its old rules and the next round takes
// the new ones.
TEST(MatchWindows, ChangedRulesWaitForTheNextRoundEvenAcrossASuspension) {
    GameDriver game;
    game.frameSeconds = 0.1;
    GlobalData::instance().config.gacha = false;
    game.Open("Title");
    game.BootToTitle();
    game.StartMatch();
    TablePlayer player(game);
    player.WaitForQuestion();

    for (const char* name : {"Corners/Rule", "LampPlayerNum", "playerNum/ButtonOpen", "playerNum/Item5",
                             "WindowRuleDetail/Close", "Lamp8Giri", "hatigiri/Off", "WindowRuleDetail/Close"}) {
        game.TapWhenReady(name);
    }
    game.Shot("match_rule");
    for (const char* name : {"WindowRule/Close", "DialogCommon/Close", "Corners/Config", "Suspend", "Yes"}) {
        game.TapWhenReady(name);
    }
    game.RunUntilScreen("Title");
    game.Restart();
    game.Open("Title");
    game.BootToTitle();
    // Checked before StartMatch, so that it is the suspended round that counts as under way and
    // not a newly dealt one.
    ASSERT_TRUE(GameProgress::isInRound());
    game.StartMatch();

    player.WinRound();
    // The new choice was made before the restart, yet the resumed round must still end under the
    // unchanged rules.
    EXPECT_EQ(player.control().ruleNow(), GxRuleNew());

    game.Tap("RoundResult/Next");
    game.RunUntil([&] { return !player.isResultShown(); });
    player.WaitForQuestion();
    EXPECT_EQ(player.control().ruleNow().playerNum, 5);
    EXPECT_FALSE(player.control().ruleNow().hatigiri);
    EXPECT_EQ(player.HandMismatch(), "");
}

}  // namespace
}  // namespace gorvex::test
