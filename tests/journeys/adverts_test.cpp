// Adverts as the player meets them.
#include <gmock/gmock.h>

#include "kit/transition_scene.h"
#include "platform/audio/audio.h"
#include "platform/services/sample_ads/sample_steering.h"
#include "platform/ui/controls.h"
#include "progress/life.h"
#include "support/game/game_driver.h"
#include "support/net/scripted_server.h"

namespace gorvex::test {
namespace {

// The banner fills the top of the screen, and no button lies under it.
void ExpectTopBanner(GameDriver& game) {
    game.RunUntil([&] { return game.CanTap("SampleBanner"); }, 5);
    const Vec2 corner = game.world().viewSize() / 2.f;
    const Rect banner = game.Find("SampleBanner/Ground").widget()->worldRect();
    EXPECT_NEAR(banner.max.y, corner.y, 0.5);
    EXPECT_NEAR(banner.size().x, 2 * corner.x, 0.5);
    EXPECT_NEAR(banner.size().y, 100, 0.5);
    for (const Ref<Button>& button : game.root().GetAllInChildren<Button>()) {
        if (button->isLive() && game.CanTap(button)) {
            EXPECT_LE(button->face->worldRect().max.y, banner.min.y + 1) << button->node().path();
        }
    }
}

void OpenVideoOffer(GameDriver& game) {
    game.TapWhenReady("Video");
    game.RunUntil([&] { return game.CanTap("Window/Yes"); });
    EXPECT_TRUE(game.ShowsText("★ハートプレゼント★"));
}

TEST(Adverts, TheTopBannerStandsOverTitleAndTableOnEveryScreenSize) {
    for (const ScreenSize screen : {ScreenSize{640, 1136}, {1080, 2340}, {768, 1024}}) {
        GameDriver game({.screen = screen});
        game.BootToTitle();
        ExpectTopBanner(game);
        game.Shot("ad_title_" + std::to_string(screen.width));

        game.Tap("Menu/Option");
        game.RunUntilScreen("Option");
        EXPECT_FALSE(game.IsShown("SampleBanner"));
        game.TapWhenReady("Back");
        game.BootToTitle();

        game.StartMatch();
        game.Run(5);
        ExpectTopBanner(game);
        game.Shot("ad_table_" + std::to_string(screen.width));
    }
}

TEST(Adverts, AnInterstitialSilencesTheWayBackToTheTitle) {
    GameDriver game;
    game.BootToTitle();
    SampleSteering::current().offersInterstitials = true;
    game.StartMatch();
    game.TapWhenReady("ButtonConfig");
    game.TapWhenReady("Suspend");
    game.TapWhenReady("Window/Yes");
    game.RunUntil([&] { return game.CanTap("AdClose"); });
    game.Run(10);
    game.Shot("ad_interstitial");
    EXPECT_EQ(game.world().screenName(), "Title");
    EXPECT_EQ(Audio::volume(), 0);
    EXPECT_FALSE(game.IsShown("SampleBanner"));

    game.Back();
    EXPECT_THAT(game.BootToTitle(), ::testing::IsEmpty());
    EXPECT_EQ(Audio::volume(), 1);
    ExpectTopBanner(game);
}

TEST(Adverts, OnlyAVideoWatchedToItsEndGivesAHeart) {
    GameDriver game;
    game.BootToTitle();
    const int hearts = Life::instance().num();
    OpenVideoOffer(game);
    game.Shot("ad_offer");
    game.Tap("Window/Yes");
    game.Run(2);
    game.Shot("ad_video_early");
    game.Tap("AdClose");
    game.RunUntil([&] { return game.ShowsText("ハートを獲得できませんでした。"); }, 1);
    game.TapWhenReady("Window/Close");
    EXPECT_EQ(Life::instance().num(), hearts);

    OpenVideoOffer(game);
    game.Tap("Window/Yes");
    game.RunUntil([&] { return game.ShowsText("再生完了"); }, 6);
    game.Shot("ad_video_end");
    game.Tap("AdClose");
    game.RunUntil([&] { return game.ShowsText("ハートを１つ獲得しました。"); }, 1);
    game.Kill();
    EXPECT_EQ(Life::instance().num(), hearts + 1);
}

TEST(Adverts, TheVideoButtonKnowsItsLimits) {
    GameDriver game;
    game.SetOperatorFile(R"({"switches": {"movie_cap_heart": 96, "disable_ad": true}, "ads": {"main": {"movie": []}}})");
    game.BootToTitle();
    const auto setHearts = [&](int count) {
        Life::instance().numFree = count;
        game.Run(4);
    };
    setHearts(101);
    EXPECT_FALSE(game.IsShown("Video"));
    EXPECT_FALSE(game.IsShown("SampleBanner"));

    setHearts(100);
    game.Tap("Video");
    EXPECT_FALSE(game.IsShown("DialogConnecting"));

    setHearts(99);
    for (int press = 0; press < 2; ++press) {
        game.TapWhenReady("Video");
        EXPECT_TRUE(game.IsShown("DialogConnecting"));
        game.RunUntil([&] { return game.CanTap("Window/Close"); }, 7);
        EXPECT_TRUE(game.ShowsText("視聴可能な広告がありません。"));
        game.Shot("ad_no_video");
        game.Tap("Window/Close");
    }
}

TEST(Adverts, TheGameStartsAndPlaysWhateverTheAdServerDoes) {
    const ScriptedServer::Answer answers[] = {{.status = 503}, {.body = "\x81garbage"}, {.stalls = true}};
    for (const ScriptedServer::Answer& answer : answers) {
        ScriptedServer server;
        server.SetAnswer({.status = 503});
        server.SetAnswer(answer, "/ads/staging/index.php/get_adnetwork");
        GameDriver game({.serverUrl = server.url(), .debugBuild = true});
        game.waitsForTransfers = !answer.stalls;
        game.BootToTitle();
        SampleSteering::current().offersInterstitials = true;
        game.StartMatch();
        game.Run(3);
        EXPECT_FALSE(game.IsShown("SampleBanner"));
        EXPECT_EQ(game.TakeErrors().empty(), answer.body.empty());
    }
}

}  // namespace
}  // namespace gorvex::test
