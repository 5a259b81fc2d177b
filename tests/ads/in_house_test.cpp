// The maker's own banner, and the library's test screen.
#include <climits>

#include "ad_game.h"
#include "ads/in_house/ad_plugin_orvane.h"
#include "platform/services/unattended_desktop.h"
#include "platform/ui/debug_gui.h"

namespace gorvex::test {
namespace {

using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::EndsWith;
using ::testing::IsEmpty;
using ::testing::Not;

std::string OwnAd(std::string_view image, std::string_view link) {
    return fmt::format(R"({{"image_url": "{}", "click_url": "{}", "url_scheme": "s", "priority": 1}})", image, link);
}

void ShowOwnAds(AdGame& game, std::string_view ads) {
    // The in-house banners come in an answer of their own, "orvane", beside the main one. Showing
    // them after Init starts the first load, and half a second lets it finish.
    game.Init(
        fmt::format(R"("orvane": {{"adnetwork": [{{"ad_code": "orvane", "priority": 1, "orvane_ads": [{}]}}]}})", ads));
    game.ads().SetVisibleOrvane(true, true);
    game.Run(0.5);
}

TEST(InHouseBanner, LowersTheWeightOfInstalledApps) {
    struct Case {
        std::vector<int> sent;
        int installed;
        std::vector<int> used;
    };
    // The weight of an installed app is halved, 6 to 3. Where that would fall below 1, it is set
    // to 1 and the others are doubled instead: {1, 5} becomes {1, 10}. In the last case -7 counts
    // as 0, half of 3 is rounded down to 1, and INT_MAX stays as it is.
    const Case cases[] = {
        {{10, 6, 8}, 1, {10, 3, 8}},
        {{1, 5}, 0, {1, 10}},
        {{0, 4}, 0, {1, 8}},
        {{-7, 3, INT_MAX}, 1, {0, 1, INT_MAX}},
    };
    AdGame game;
    auto& plugin = game.manager().node().Add<AdPluginOrvane>();
    for (const auto& [sent, installed, used] : cases) {
        UnattendedDesktop::current().installedApps = {fmt::format("app{}://", installed)};
        ParameterList ads;
        for (const int priority : sent) {
            // The size is read before the ad is added, so the schemes run app0, app1 and so on,
            // and installed is the index of the ad whose app is present.
            ads.emplace_back(std::make_shared<InHouseAd>(
                InHouseAd{.urlScheme = fmt::format("app{}", ads.size()), .priority = priority}));
        }
        plugin.SetParameter(ads);
        for (size_t i = 0; i < used.size(); ++i) EXPECT_EQ(plugin.adInfos()[i]->priority, used[i]);
    }
}

TEST(InHouseBanner, SpansTheBottomRotatesAndOpensItsLink) {
    AdGame game({.screen = {1080, 2340}});
    game.Init();
    game.ads().SetVisibleOrvane(true, true);
    game.Run(0.5);
    EXPECT_EQ(game.ServerCount("banner", "orvane", 1), 1);
    const Rect picture = game.Find("BannerImage").widget()->worldRect();
    EXPECT_NEAR(picture.size().x, 640, 0.1);
    EXPECT_NEAR(picture.size().y, 100, 0.1);
    EXPECT_NEAR(picture.min.y, -game.world().viewSize().y / 2, 0.1);

    // A turn is a little longer than the twenty seconds an ad stays up. The next ad must differ
    // from the last one, so the choice has to leave out the current ad whatever the weights say.
    for (int turn = 0; turn < 3; ++turn) {
        const auto before = game.FindComponent<AdPluginOrvane>()->adInfoCurrent();
        game.Run(20.2);
        EXPECT_NE(game.FindComponent<AdPluginOrvane>()->adInfoCurrent(), before);
    }
    game.Tap("InHouseBanner");
    EXPECT_THAT(UnattendedDesktop::current().links, IsEmpty());
    game.Run(0.2);
    EXPECT_THAT(UnattendedDesktop::current().links, ElementsAre(EndsWith("/sample_ad.html")));
    EXPECT_EQ(game.ServerCount("banner", "orvane", 3), 1);

    EXPECT_EQ(AdView::OffsetY(AdPlugin::Position::TopLeft, 2436, {102, 2202}), -219);
    EXPECT_EQ(AdView::OffsetY(AdPlugin::Position::Bottom, 2436, {102, 2202}), 15);
}

TEST(InHouseBanner, LeavesNothingToTapAfterAFailedReload) {
    for (const char* image :
         {"/banners/missing.zip", "/sample_ad.html", "http://ads.example/a.zip", "file:///etc/passwd"}) {
        SCOPED_TRACE(image);
        AdGame game;
        ShowOwnAds(game, OwnAd("/banners/tea.zip", "") + "," + OwnAd(image, ""));
        // The two ads have equal weight and a reload goes to the one not current. So the ad seen
        // before a reload tells its result: after the good one comes the faulty one, and no banner
        // may remain; after the faulty one the good banner returns. Two reloads cover both,
        // whichever ad was drawn first.
        for (int reload = 0; reload < 2; ++reload) {
            const bool isSound = game.FindComponent<AdPluginOrvane>()->adInfoCurrent()->bannerUrl.ends_with("tea.zip");
            game.ads().SetVisibleOrvane(true, true);
            game.Run(0.5);
            EXPECT_EQ(game.IsShown("InHouseBanner"), !isSound);
        }
        EXPECT_GE(game.ServerCount("banner", "orvane", 2), 1);
    }
}

TEST(InHouseBanner, OpensOnlySafeLinks) {
    // Of these only the https link opens. "null" is among them because a nil parameter is read as
    // that text.
    const std::pair<const char*, size_t> cases[] = {
        {"https://store.example/app", 1}, {"http://ads.example/", 0}, {"file:///bin/sh", 0}, {"null", 0}, {"", 0}};
    for (const auto& [link, opened] : cases) {
        AdGame game;
        ShowOwnAds(game, OwnAd("/banners/tea.zip", link));
        game.Tap("InHouseBanner");
        game.Run(0.2);
        EXPECT_EQ(UnattendedDesktop::current().links.size(), opened) << link;
    }
}

// Opens the test screen before each test and drives it by the labels on its controls. The game
// member is built before the constructor's body runs, so Open can use it there.
class TestScreen : public ::testing::Test {
protected:
    TestScreen() { Open(); }

    void Open() {
        game.ads();
        game.Open("OrvaneAdSample");
        game.Run(0.1);
    }
    void Choose(std::string_view control) {
        game.Tap(*game.FindAll(control).at(0));
        game.Run(0.5);
    }
    const std::vector<std::string>& texts() { return game.FindComponent<DebugGui>()->texts(); }

    AdGame game{{.debugBuild = true}};
};

TEST_F(TestScreen, KeepsTheChosenEnvironmentForItsNextOpening) {
    game.Shot("ad_test_top");
    Choose("Production");
    game.Relaunch();
    // After the relaunch the address is staging again: the kept choice takes effect only when the
    // screen is opened.
    EXPECT_THAT(AdConfig::AD_SERVER_URL(), EndsWith("/staging"));
    Open();
    EXPECT_THAT(AdConfig::AD_SERVER_URL(), EndsWith("/production"));
}

TEST_F(TestScreen, DrivesBannersAndLeavesByTheBackKey) {
    Choose("上部の広告");
    Choose("AdMob");
    Choose("バナー作成");
    EXPECT_THAT(game.requests, ElementsAre("admob/banner load sample-banner testDevices=1 full-width"));
    Choose("戻る");
    Choose("下部の広告");
    Choose("バナー作成");
    game.Shot("ad_test_banner");
    // The first press only leaves the page, with the banners made on both pages still up; the
    // second asks to quit.
    game.Back();
    EXPECT_TRUE(game.IsShown("SampleBanner") && game.IsShown("InHouseBanner"));
    EXPECT_FALSE(game.world().isQuitRequested());
    game.Back();
    EXPECT_TRUE(game.world().isQuitRequested());
}

TEST_F(TestScreen, DrivesSingleNetworks) {
    Choose("ミュート");
    Choose("インタースティシャル広告");
    game.Shot("ad_test_interstitial");
    Choose("破棄");
    EXPECT_THAT(texts(), Not(Contains("35:AdMob")));
    Choose("DL");
    EXPECT_THAT(texts(), Contains("DL成功"));
    Choose("表示");
    Choose("AdLink");
    Choose("AdClose");
    EXPECT_THAT(texts(), Contains("IsClick()=True, IsError()=False"));
    EXPECT_THAT(game.requests, Contains("applovin mute true"));

    Choose("戻る");
    Choose("動画広告");
    Choose("動画準備");
    game.Shot("ad_test_movie");
    Choose("優先順位で再生");
    EXPECT_TRUE(game.IsShown("SampleVideo"));
}

}  // namespace
}  // namespace gorvex::test
