// Adverts as the player meets them.
#include <fmt/format.h>
#include <gmock/gmock.h>

#include "kit/global_data.h"
#include "platform/audio/audio.h"
#include "platform/services/sample_ads/sample_steering.h"
#include "platform/ui/controls.h"
#include "progress/life.h"
#include "support/game/table_player.h"
#include "support/net/scripted_server.h"

namespace gorvex::test {
namespace {

// Bounds of the collider's local rectangle once the node's pose is applied. The node must have a
// collider, because the pointer is used unchecked.
Rect TouchBox(const Node& node) {
    return node.pose().Bounds(node.collider()->localRect());
}

// Measures the banner, hides it, and compares its area with each live button that can be tapped
// meanwhile. With the banner still up, a button beneath it could fail CanTap and be skipped, which
// would hide the very overlap this looks for.
void ExpectNoButtonUnder(GameDriver& game, std::string_view bannerName) {
    game.RunUntil([&] { return game.CanTap(bannerName); }, 5);
    Node& banner = game.Find(bannerName);
    const Rect area = TouchBox(banner);
    banner.SetActive(false);
    for (const Ref<Button>& button : game.root().GetAllInChildren<Button>()) {
        if (!button->isLive() || !game.CanTap(button)) continue;
        // What the player sees counts, so the face is measured first and the touch box stands in
        // for a button without one.
        const Rect seen = button->face ? button->face->worldRect() : TouchBox(button->node());
        const Vec2 overlap = seen.Intersection(area).size();
        // The shorter side of the overlap decides, which forgives touching edges and rounding: 200
        // by 0.5 passes, 200 by 3 fails.
        EXPECT_LT(std::min(overlap.x, overlap.y), 1) << button->node().path();
    }
    // Shown again because callers go on to measure the banner.
    banner.SetActive(true);
}

// The view is centred on the origin, so its top edge lies at half its height: 568 for a view 1136
// high. The banner must touch that edge, span the width and be 100 high.
void ExpectTopBanner(GameDriver& game) {
    ExpectNoButtonUnder(game, "SampleBanner");
    const Vec2 view = game.world().viewSize();
    const Rect banner = game.Find("SampleBanner/Ground").widget()->worldRect();
    EXPECT_NEAR(banner.max.y, view.y / 2, 0.5);
    EXPECT_NEAR(banner.size().x, view.x, 0.5);
    EXPECT_NEAR(banner.size().y, 100, 0.5);
}

// Opens a window, gives it a second to settle, checks the banner above it and closes it again. The
// picture is named after the part of the opener behind the slash, so "Menu/Shop" at width 640
// gives ad_Shop_640.
void LookAtWindow(GameDriver& game, const std::string& opener, std::string_view closer) {
    game.TapWhenReady(opener);
    game.RunUntil([&] { return game.CanTap(closer); });
    game.Run(1);
    ExpectTopBanner(game);
    game.Shot(fmt::format("ad_{}_{}", opener.substr(opener.find('/') + 1), game.device.options.screen.width));
    game.Tap(closer);
}

// Leaves the offer open; the caller answers it.
void OpenVideoOffer(GameDriver& game) {
    game.TapWhenReady("Video");
    game.RunUntil([&] { return game.CanTap("Window/Yes"); });
    EXPECT_TRUE(game.ShowsText("★ハートプレゼント★"));
}

class AdvertsOnScreen : public ::testing::TestWithParam<ScreenSize> {};

// The width alone names each case, so the widths must differ from one another.
INSTANTIATE_TEST_SUITE_P(Sizes, AdvertsOnScreen,
                         ::testing::Values(ScreenSize{640, 1136}, ScreenSize{1080, 2340}, ScreenSize{768, 1024}),
                         [](const auto& info) { return std::to_string(info.param.width); });

TEST_P(AdvertsOnScreen, BannersFillTheirStripsAndCoverNoButton) {
    GameDriver game({.screen = GetParam()});
    game.frameSeconds = 0.05;
    game.BootToTitle();
    ExpectTopBanner(game);
    LookAtWindow(game, "Menu/Shop", "DialogShop/Close");

    // The option screen has no banner, so the one on the title has to come back afterwards.
    game.TapWhenReady("Menu/Option");
    game.RunUntilScreen("Option");
    EXPECT_FALSE(game.IsShown("SampleBanner"));
    game.TapWhenReady("Back");
    game.BootToTitle();

    game.StartMatch();
    TablePlayer player(game);
    player.WaitForQuestion();
    ExpectTopBanner(game);
    LookAtWindow(game, "Corners/Config", "WindowConfig/Close");
    LookAtWindow(game, "Corners/Rule", "WindowRule/Close");
    player.WinRound();
    ExpectTopBanner(game);
    game.Run(1);  // the rows slide in
    game.Shot(fmt::format("ad_result_{}", GetParam().width));
}

TEST(Adverts, AnInterstitialSilencesTheWayBackToTheTitle) {
    GameDriver game;
    game.frameSeconds = 0.05;
    game.BootToTitle();
    SampleSteering::current().offersInterstitials = true;
    GlobalData::instance().config.gacha = false;
    game.StartMatch();
    TablePlayer(game).WinRound();
    game.Tap("RoundResult/Title");
    game.TapWhenReady("Window/Yes");
    game.RunUntil([&] { return game.CanTap("AdClose"); });
    // Ten seconds on, the advert must still be up and the sound still off, with the title already
    // loaded beneath it.
    game.Run(10);
    game.Shot("ad_interstitial");
    EXPECT_NE(game.world().NextWork().seconds, 0) << "a still advert asks for no frames, and nothing under it does";
    EXPECT_EQ(game.world().screenName(), "Title");
    EXPECT_EQ(Audio::volume(), 0);
    EXPECT_FALSE(game.IsShown("SampleBanner"));

    // The back key closes the advert, after which the sound and the banner must return.
    game.Back();
    EXPECT_THAT(game.BootToTitle(), ::testing::IsEmpty());
    EXPECT_EQ(Audio::volume(), 1);
    ExpectTopBanner(game);
}

TEST(Adverts, OnlyAVideoWatchedToItsEndGivesAHeart) {
    GameDriver game;
    game.BootToTitle();
    // Both halves compare with this count, so the test does not depend on how many hearts a new
    // player has.
    const int hearts = Life::instance().num();
    OpenVideoOffer(game);
    game.Shot("ad_offer");
    game.Tap("Window/Yes");
    // Two seconds in, the video is still running, so closing it now must earn nothing.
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
    // The app is killed straight after the message, so the heart must be counted by then and
    // cannot wait for an orderly stop.
    game.Kill();
    EXPECT_EQ(Life::instance().num(), hearts + 1);
}

TEST(Adverts, AScreenLeftAsAVideoEndsKeepsItsBannerHidden) {
    GameDriver game;
    game.BootToTitle();
    OpenVideoOffer(game);
    game.Tap("Window/Yes");
    game.Run(1);
    game.Back();
    // Before the video has given the screen back.
    game.TapWhenReady("Menu/Collection", 1);
    game.RunUntilScreen("Collection");
    game.TapWhenReady("Window/Close");  // no heart for a video cut short
    // Leaves time for anything the ended video still sets off, which must not bring the banner up
    // on the new screen.
    game.Run(3);
    EXPECT_FALSE(game.IsShown("SampleBanner"));
    EXPECT_TRUE(game.CanTap("Header/Back"));
}

// Goes through three counts: at 101 there is no button, at 100 a press opens no connecting dialog,
// and at 99 it starts a search for a video.
TEST(Adverts, TheVideoButtonKnowsItsLimits) {
    GameDriver game;
    game.SetOperatorFile(
        R"({"switches": {"movie_cap_heart": 96, "disable_ad": true}, "ads": {"main": {"movie": []}}})");
    game.BootToTitle();
    // Sets the count directly, then runs four seconds so that the screen can follow.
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
    // Pressed twice, because a search that found nothing must leave the button working.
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
        // The plain answer covers the server's other requests, so just the ad request gets the
        // answer under test.
        server.SetAnswer({.status = 503});
        server.SetAnswer(answer, "/ads/staging/index.php/get_adnetwork");
        GameDriver game({.serverUrl = server.url(), .debugBuild = true});
        // A stalled answer does not finish, so the driver must not wait for it.
        game.waitsForTransfers = !answer.stalls;
        game.BootToTitle();
        game.StartMatch();
        TablePlayer player(game);
        player.WaitForQuestion();
        player.Answer();
        EXPECT_FALSE(game.IsShown("SampleBanner"));
        // Only the garbage answer has a body, and only it must be logged; the 503 and the stall
        // must leave no error.
        EXPECT_EQ(game.TakeErrors().empty(), answer.body.empty());
    }
}

}  // namespace
}  // namespace gorvex::test
