// The shop and the games service as a player meets them: on the title and at the table.
#include "match/match_fixture.h"
#include "platform/services/games/local_games_service.h"
#include "platform/services/store/local_store.h"
#include "progress/life.h"
#include "progress/retry_flag.h"
#include "progress/win_count_manager.h"
#include "sync/game_center.h"

namespace gorvex::test {
namespace {

// Plays purchases and achievements through the real windows against the local store and games
// service. LoseARoundAndPayForARetry stops right after the payment, and each retry test chooses
// what comes next, closing the message or a crash, before ExpectTheRoundAgainForFree checks the
// same outcome for both. The two helpers share the heart count and the streak, so the first must
// run before the second. The last test stands apart from the fixture, because it needs a new game
// for each screen size.
class Shopping : public testing::Test, protected Match {
protected:
    static constexpr int streak = 7;

    void LoseARoundAndPayForARetry() {
        WinCountManager::instance().SetWinCount(streak);
        rule().playerNum = 2;
        config().hispeed = true;
        Open();
        while (player.WaitForQuestion() != Question::None) {
            // Passes whenever the button allows it, so that the opponent wins; a turn without that
            // button has to be answered, or the loop would not move on.
            game.CanTap("Turn/Pass") ? game.Tap("Turn/Pass") : player.Answer();
        }
        ASSERT_EQ(WinCountManager::instance().winCount(), 0);
        // Counted after the loss and before the purchase, so that an equal count later proves that
        // the replayed round took no heart.
        hearts = Life::instance().num();
        game.TapWhenReady("RoundResult/Retry");
        game.RunUntil([&] { return game.CanTap("Window/Yes"); });
        game.Run(0.2);
        game.Shot("retry_offer");
        game.Tap("Window/Yes");
        game.TapWhenReady("Pay");
    }

    void ExpectTheRoundAgainForFree() {
        game.RunUntil([&] { return GameProgress::isInRound(); });
        EXPECT_NE(player.WaitForQuestion(), Question::None);
        // The loss had set the count to 0; the retry has to bring back the 7 from before the
        // round.
        EXPECT_EQ(WinCountManager::instance().winCount(), streak);
        EXPECT_EQ(Life::instance().num(), hearts);
        EXPECT_FALSE(RetryFlag::isSet());
        // Still one payment, also where a crash came between paying and the replay.
        EXPECT_EQ(LocalStore::current().paymentCount(), 1);
    }

    int hearts = 0;
};

TEST_F(Shopping, ABoughtRetryReplaysTheRound) {
    LoseARoundAndPayForARetry();
    game.TapWhenReady("DialogCommon/Close");
    ExpectTheRoundAgainForFree();
}

TEST_F(Shopping, ARetryPaidJustBeforeACrashIsFinishedOnTheTitle) {
    LoseARoundAndPayForARetry();
    game.Kill();
    game.Open("Title");
    EXPECT_THAT(game.BootToTitle(), testing::Contains(testing::StartsWith("購入しました。")));
    game.StartMatch();
    ExpectTheRoundAgainForFree();
}

TEST_F(Shopping, WhatHappensAtTheTableReachesTheGamesService) {
    config().gameCenter = true;
    GameCenter::instance()->Authenticate();
    // Runs the wait to its end, so that the player is signed in before the first card is played.
    game.RunRoutine(GameCenter::instance()->WaitAuthenticate());
    rule().kaidan = rule().kakumeiKaidan = true;
    rule().kakumeiConfirm = false;
    // The five diamonds are the whole hand and form one sequence, so a single play earns all three
    // achievements below: five cards, a revolution by sequence and a perfect win.
    Deal({"D03,D04,D05,D06,D07", "S09,H10"});
    Play("D03,D04,D05,D06,D07");
    for (const char* key : {"play_5", "rule_kaidankakumei", "play_perfect"}) {
        EXPECT_TRUE(LocalGamesService::current().progress().contains(GameCenter::GetId(key))) << key;
    }
}

TEST(ShoppingWithoutHearts, LeadsFromTheStartButtonToAPurchaseOnEveryScreen) {
    for (const ScreenSize screen : {ScreenSize{640, 1136}, ScreenSize{1080, 2340}, ScreenSize{768, 1024}}) {
        GameDriver game({.screen = screen});
        // Takes away as many hearts as there are, before the title opens, so that the start button
        // leads to the shop question.
        Life::instance().AddServer(-Life::instance().num(), false);
        game.Open("Title");
        game.BootToTitle();
        game.Tap("Menu/Start");
        game.TapWhenReady("Window/Yes");
        game.Run(0.6);
        game.Shot(fmt::format("shop_{}", screen.width));
        game.Tap("hearttier1_v2/Buy");
        game.RunUntil([&] { return game.CanTap("Pay"); });
        game.Shot(fmt::format("sheet_{}", screen.width));
        game.Tap("Pay");
        game.TapWhenReady("DialogCommon/Close");
        game.RunUntil([&] { return game.ShowsText("5/5"); }, 2);
        EXPECT_TRUE(game.CanTap("Menu/Start"));
    }
}

}  // namespace
}  // namespace gorvex::test
