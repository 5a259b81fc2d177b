// From the title's ranking button to the screens of the games service.
#include <gmock/gmock.h>

#include "kit/global_data.h"
#include "platform/services/games/local_games_service.h"
#include "platform/ui/controls.h"
#include "progress/collection_manager.h"
#include "support/game/game_driver.h"
#include "sync/game_center.h"

namespace gorvex::test {
namespace {

// Walks from the title's ranking button through the sign-in question to the leaderboard and the
// achievements, then through the ways in which signing in fails. The constructor brings each test
// to a title that is ready for taps, and Choose picks an entry in the dialog that follows a
// sign-in. What the screens must show is prepared beforehand in the shared CollectionManager, so
// the items have to be set before the first tap on the button.
class Ranking : public testing::Test {
protected:
    Ranking() {
        game.Open("Title");
        game.BootToTitle();
    }

    void Choose(const std::string& choice) {
        game.RunUntil([&] { return game.CanTap("DialogSelectRanking/" + choice); });
        game.Run(0.2);
        game.Shot("ranking_choice");
        game.Tap("DialogSelectRanking/" + choice);
        game.Run(1.5);
    }

    GameDriver game;
};

TEST_F(Ranking, SignsInReportsAndShowsBothScreens) {
    CollectionManager& collection = CollectionManager::instance();
    // One of each item in set a is what later unlocks a, while nine of b_1 alone leave b_full at
    // 11%.
    for (CollectionManager::Item* item : collection.GetItemSet("a")->items) item->num = 1;
    collection.SetItem("b_1", 9);

    game.Tap("Menu/Ranking");
    game.TapWhenReady("Window/Yes");
    Choose("Ranking");
    game.Run(1.5);
    game.Shot("leaderboard");
    // Loads the config anew instead of asking the shared instance, so that the stored consent is
    // what counts.
    EXPECT_TRUE(GlobalData::Config::Load().gameCenter);
    // Takes the four digits that stand before 万: a worth of 123,456,789 gives 12,345, then 2,345,
    // hence "2345万". Higher digits are cut off, which is why the row is searched for a part and
    // not for the whole text.
    const std::string worth = std::to_string(collection.GetSoushisan() / 10'000 % 10'000) + "万";
    EXPECT_THAT(game.Texts(game.Find("PlayerRow")), testing::Contains(testing::HasSubstr(worth)));
    game.Back();
    game.Run(0.4);

    GameCenter::instance()->ReportAchievementInGame(GameCenter::Achievement::RULE_KAKUMEI);
    game.Run(2);
    game.Shot("unlock_notice");
    EXPECT_TRUE(game.ShowsText("世界が逆さま"));
    game.Tap("Menu/Ranking");
    Choose("Jisseki");
    game.Run(1);
    game.Shot("achievements");
    EXPECT_EQ(game.FindAll("Achievements/Medal").size(), 76u);
    EXPECT_TRUE(game.IsShown("rule_kakumei/Unlocked"));
    EXPECT_TRUE(game.IsShown("a/Unlocked"));
    EXPECT_THAT(game.Texts(game.Find("b_full")), testing::Contains("11%"));
    game.Find("Achievements/List").Get<ScrollView>()->SetOffset(5200);
    game.Shot("achievements_later");
    game.Tap("Achievements/Close");
    game.Run(0.4);

    game.Tap("Menu/Ranking");
    Choose("Close");
    EXPECT_TRUE(game.CanTap("Menu/Start"));
}

TEST_F(Ranking, NeverKeepsThePlayerWaitingForGood) {
    game.Tap("Menu/Ranking");
    game.TapWhenReady("Window/No");
    game.Run(0.3);
    EXPECT_FALSE(GlobalData::instance().config.gameCenter);

    game.frameSeconds = 0.1;
    // One service refuses, the other gives no answer at all. The second case can end only through
    // the game's own limit, so the wait below runs two seconds past TIME_OUT.
    for (const LocalGamesService::Script script :
         {LocalGamesService::Script{.refuses = true}, LocalGamesService::Script{.delay = LocalService::never}}) {
        LocalGamesService::current().script = script;
        game.TapWhenReady("Menu/Ranking");
        game.TapWhenReady("Window/Yes");
        game.RunUntil([&] { return game.ShowsText("ログインに失敗しました。"); }, GameCenter::TIME_OUT + 2);
        game.TapWhenReady("Window/Close");
    }
    // The flag keeps the player's Yes although both sign-ins failed; after the No above it was
    // still false.
    EXPECT_TRUE(GlobalData::instance().config.gameCenter);
    game.RunUntil([&] { return game.CanTap("Menu/Start"); }, 1);
}

}  // namespace
}  // namespace gorvex::test
