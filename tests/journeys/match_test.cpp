// From a first start to the table, and round after round there.
#include <gtest/gtest.h>

#include "kit/global_data.h"
#include "progress/life.h"
#include "progress/npc_manager.h"
#include "progress/win_count_manager.h"
#include "support/game/table_player.h"

namespace gorvex::test {
namespace {

// Adds up the ids of the current opponents, so exchanging one for another with a higher id raises
// the sum: 1, 2, 3 gives 6, and 1, 2, 5 gives 8.
int RosterStrength() {
    int sum = 0;
    for (const NpcManager::Npc npc : NpcManager::instance().currentNpcs()) sum += npc->id;
    return sum;
}

TEST(MatchJourney, ThreeRoundsByTapsLeaveHeartsStreakAndRosterRight) {
    GameDriver game;
    game.frameSeconds = 0.1;
    game.BootToTitle();
    GlobalData::instance().config.gacha = false;
    game.StartMatch();
    TablePlayer player(game);

    int streak = 0;
    for (int round = 1; round <= 3; ++round) {
        player.PlayRound();
        const GxRank rank = player.control().playerUser().rank;
        // A first place adds one and any other rank clears the streak: first, first, second gives
        // 1, 2, 0.
        streak = rank == GxRank::GORVEX ? streak + 1 : 0;
        // Each round costs one heart of five, so 4, 3 and 2 are left.
        EXPECT_EQ(Life::instance().num(), 5 - round);
        EXPECT_EQ(WinCountManager::instance().winCount(), streak);
        // The third result stays open, so that leaving and coming back can be tried on it.
        if (round == 3) break;

        const int strength = RosterStrength();
        game.Tap("RoundResult/Next");
        player.WaitForQuestion();
        // Compares two truths: the roster has to get stronger after a first place and must not
        // after any other rank.
        EXPECT_EQ(RosterStrength() > strength, rank == GxRank::GORVEX);
        if (rank == GxRank::FUGO) EXPECT_EQ(RosterStrength(), strength);
    }

    game.Tap("RoundResult/Title");
    game.TapWhenReady("Yes");
    game.BootToTitle();
    game.StartMatch();
    EXPECT_EQ(player.WaitForQuestion(), TablePlayer::Question::None) << "the result again";
    // Still two hearts, so returning to a finished round costs none.
    EXPECT_EQ(Life::instance().num(), 2);
    EXPECT_EQ(WinCountManager::instance().winCount(), streak);
}

TEST(MatchJourney, TheWindowsChangeTheRunningMatchAndSuspendIt) {
    GameDriver game;
    game.frameSeconds = 0.1;
    GlobalData::instance().config.layoutDUO = true;
    game.BootToTitle();
    game.StartMatch();
    EXPECT_EQ(game.world().screenName(), "GameDuo");
    TablePlayer player(game);
    player.WaitForQuestion();
    // A copy of the hand, to compare with the one dealt back after the match was suspended.
    const CardSet hand = player.input().hand();

    game.Tap("Corners/Rule");
    game.Run(0.5);
    game.Shot("match_rules");
    game.Back();
    game.TapWhenReady("Corners/Config");
    game.Run(0.5);
    game.Shot("match_config");
    game.Tap("hispeed/On");
    // The switch has to reach the table that is already in play, not just the stored setting.
    EXPECT_TRUE(player.control().table.sutefuda->hiSpeed);
    game.Tap("Suspend");
    game.TapWhenReady("Yes");
    game.BootToTitle();

    game.StartMatch();
    player.WaitForQuestion();
    EXPECT_EQ(player.input().hand(), hand);
    // Five less the one for this round: taking the match up again costs no second heart.
    EXPECT_EQ(Life::instance().num(), 4);
}

}  // namespace
}  // namespace gorvex::test
