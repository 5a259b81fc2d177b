// Every adapter over its sample network, with the events on the main thread and on another one.
#include <thread>

#include "ad_game.h"
#include "ads/banners/ad_plugin_native.h"
#include "ads/banners/ad_plugin_nend.h"
#include "platform/audio/audio.h"
#include "platform/services/unattended_desktop.h"

namespace gorvex::test {
namespace {

using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::EndsWith;
using ::testing::HasSubstr;
using ::testing::IsEmpty;
using ::testing::Not;

// What the tests expect of one network. `code` names it in the operator's lists and in the
// server's counts, while `product` is the key under which the sample steering makes it fail.
struct Network {
    std::string code;
    std::string product;
    // Whether a tap on the ad adds to the server's count of type 3.
    bool hearsClick = false;
    // Whether the adapter learns that a show failed. If so, the slot leaves the manager's list; if
    // not, it stays.
    bool hearsShowFailure = false;
    // Whether a movie counts as watched even if it was closed early or never appeared.
    bool rewardsEarlyClose = false;
};

const Network interstitials[] = {
    {.code = "admob", .product = "admob/interstitial"},
    {.code = "applovin", .product = "applovin/interstitial", .hearsClick = true},
    {.code = "nend", .product = "nend/interstitial", .hearsClick = true, .hearsShowFailure = true},
    {.code = "nend_full", .product = "nend/full_board", .hearsClick = true},
    {.code = "nend_video", .product = "nend/video", .hearsClick = true, .hearsShowFailure = true},
};
const Network movies[] = {
    {.code = "engine_ads", .product = "engine_ads/movie"},
    {.code = "applovin", .product = "applovin/movie", .rewardsEarlyClose = true},
    {.code = "nend", .product = "nend/movie", .hearsShowFailure = true},
};

// An entry with the keys of every network.
std::string Entry(std::string_view code, std::string_view apiKey = "secret-key", std::string_view spot = "7") {
    // Doubled braces are fmt's escape for single ones. The code goes in as both "ad_code" and
    // "movie_code", so one entry fits each of the three lists. The spot is quoted text, which lets
    // a test pass one that is no number. The default key is the text that DevelopmentRun searches
    // the log for.
    return fmt::format(R"({{"ad_code": "{0}", "movie_code": "{0}", "priority": 1, "api_key": "{1}", "spot_id": "{2}",
                           "ad_unit_id": "u", "banner_ad_unit_id": "u", "mediation_id": "u", "game_id": "g"}})",
                       code, apiKey, spot);
}

// Loads a movie, lets it play for the given seconds, closes it and returns the game's verdict. The
// callback writes to a local variable, so the answer has to be waited for before returning.
bool WatchMovie(AdGame& game, double seconds) {
    game.RunRoutine(game.ads().ReadyMovie({}));
    std::optional<bool> result;
    game.ads().ShowMovie([&](bool isWatched) { result = isWatched; });
    game.Run(seconds);
    // A movie that failed to show has no close button to tap.
    if (game.IsShown("AdClose")) game.Tap("AdClose");
    game.RunUntil([&] { return result.has_value(); }, 1);
    game.Run(0.5);
    return *result;
}

// The parameter says whether the sample networks raise their events on another thread. The
// expectations are the same for both, so an adapter has to bring its events over to the main
// thread.
class Adapters : public ::testing::TestWithParam<bool> {
protected:
    void Begin(AdGame& game, std::string_view list, std::string_view code) {
        // Set before the ad start-up, so that events raised during it already come from the chosen
        // thread.
        game.steering().raisesOnOtherThread = GetParam();
        game.InitList(list, Entry(code));
    }
};

INSTANTIATE_TEST_SUITE_P(OnOtherThread, Adapters, ::testing::Bool());

TEST_P(Adapters, BannersShowHideAndFollowATap) {
    for (const std::string code : {"admob", "admob_mediation", "nend"}) {
        SCOPED_TRACE(code);
        AdGame game;
        Begin(game, "adnetwork", code);
        game.ads().SetVisible(true);
        game.TapWhenReady("SampleBanner", 1);
        game.Run(0.5);
        game.manager().Reload();
        game.Run(0.5);
        // The reload must replace the banner; two here would mean that the old one was left
        // behind.
        EXPECT_EQ(game.FindAll("SampleBanner").size(), 1);
        EXPECT_THAT(UnattendedDesktop::current().links, ElementsAre(EndsWith("/sample_ad.html")));
        EXPECT_EQ(game.ServerCount("banner", code, 1), code == "nend" ? 0 : 2);
        EXPECT_EQ(game.ServerCount("banner", code, 3), code == "nend" ? 0 : 1);

        game.ads().SetVisible(false);
        EXPECT_FALSE(game.IsShown("SampleBanner"));
        game.ads().SetVisible(true);
        game.manager().Reload();
        // The short run leaves the reload's events pending when the banner is destroyed, and the
        // longer one below gives them time to arrive.
        game.Run(0.1);
        game.ads().DestroyBanner();
        game.Run(0.5);
        EXPECT_FALSE(game.IsShown("SampleBanner")) << "an event on its way must not bring it back";
    }
}

TEST_P(Adapters, InterstitialsLoadShowAndCloseAgainAndAgain) {
    for (const Network& network : interstitials) {
        SCOPED_TRACE(network.code);
        AdGame game;
        Begin(game, "interstitial", network.code);
        game.steering().products[network.product].load = AdGame::Load::Fails;
        EXPECT_FALSE(game.ReadyInterstitial());
        // ReadyInterstitial would wait up to 200, so a time below 2 shows that the failure was
        // passed on and no time limit was needed.
        EXPECT_LT(Time::now(), 2) << "a failure ends the wait";
        // Removes the forced failure, so the same slot has to recover and load in the rounds
        // below.
        game.steering().products.clear();

        // The second round uses the same game, which shows that a slot loads again after it was
        // closed.
        for (const bool clicks : {false, true}) {
            std::optional<std::thread::id> toldOn;
            const auto slot = game.manager().interstitials().at(0);
            // One value checks two things. A slot that is not ready stores the default id, which
            // no running thread has, and a callback from another thread stores that thread's id;
            // both fail the comparison below, as does a callback that never came.
            slot->Ready([&] { toldOn = slot->IsReady() ? std::this_thread::get_id() : std::thread::id(); });
            game.Run(0.5);
            ASSERT_EQ(toldOn, std::this_thread::get_id());

            // Started without waiting for its end, because the show ends only when the test closes
            // the ad.
            const RoutineHandle show = game.StartRoutine(game.ads().ShowInterstitial());
            game.Run(1);
            // The game is silent while the ad is up, and its volume must be back once the show has
            // ended.
            EXPECT_EQ(Audio::volume(), 0);
            if (clicks) game.Tap("AdLink");
            // Each round closes the ad in another way: by the back key after a click, otherwise by
            // the close button.
            clicks ? game.Back() : game.Tap("AdClose");
            game.RunUntil([&] { return !show.isRunning(); }, 1);
            EXPECT_EQ(Audio::volume(), 1);
            EXPECT_FALSE(game.ads().IsReadyInterstitial());
        }
        game.Run(0.5);
        // A record that follows a click in the same frame waits for the next upload.
        EXPECT_EQ(game.ServerCount("interstitial", network.code, 1) + game.log().resultsInterstitial().size(), 2);
        // Only one of the two rounds clicked, so a network that hears clicks has exactly 1.
        EXPECT_EQ(game.ServerCount("interstitial", network.code, 3), network.hearsClick ? 1 : 0);
    }
}

TEST_P(Adapters, AnInterstitialThatCannotShowNeverHoldsTheGame) {
    for (const Network& network : interstitials) {
        SCOPED_TRACE(network.code);
        AdGame game;
        Begin(game, "interstitial", network.code);
        game.steering().products[network.product].failsToShow = true;
        ASSERT_TRUE(game.ReadyInterstitial());
        // The slot is ready but nothing appears, so no close event can be counted on. The show
        // must still end within the limit of 1, or the game would stay stuck behind an ad that is
        // not there.
        game.RunRoutine(game.ads().ShowInterstitial(), 1);
        game.Run(0.5);
        EXPECT_EQ(game.manager().interstitials().empty(), network.hearsShowFailure);
        EXPECT_EQ(game.ServerCount("interstitial", network.code, 2), network.hearsShowFailure ? 1 : 0);
    }
}

TEST_P(Adapters, VideosRewardWhatWasWatched) {
    for (const Network& network : movies) {
        SCOPED_TRACE(network.code);
        AdGame game;
        Begin(game, "movie", network.code);
        // The two play times lie on either side of what counts as watched: 5.2 seconds is enough
        // for each network, 4.7 only for one that rewards an early close.
        EXPECT_TRUE(WatchMovie(game, 5.2));
        EXPECT_TRUE(game.ads().IsReadyMovie()) << "the next one loads by itself";
        EXPECT_EQ(WatchMovie(game, 4.7), network.rewardsEarlyClose);
        EXPECT_EQ(game.ServerCount("movie", network.code, 3), 2);
        // The early close is the one viewing that can count here, and only where it earned no
        // reward.
        EXPECT_EQ(game.ServerCount("movie", network.code, 2), network.rewardsEarlyClose ? 0 : 1);

        game.steering().products[network.product].failsToShow = true;
        // Nothing is shown this time, so there is no play time to wait for.
        EXPECT_EQ(WatchMovie(game, 0), network.rewardsEarlyClose);
        EXPECT_EQ(game.manager().movies().empty(), network.hearsShowFailure);
        // Three movies were asked for in this game, yet the network may be set up only once. The
        // sum works for each round because a game has a single network; one that makes neither
        // request gives 0.
        EXPECT_LE(game.CountRequests("engine_ads listen") + game.CountRequests("applovin begin"), 1);
    }
}

// There is nothing to compare: the test passes if the game can be torn down. A single step after
// ShowMovie leaves events pending when `game` goes out of scope, and they must not reach objects
// that are gone.
TEST_P(Adapters, TheAppCanQuitWhileEventsAreOnTheirWay) {
    for (const Network& network : movies) {
        AdGame game;
        Begin(game, "movie", network.code);
        game.RunRoutine(game.ads().ReadyMovie({}));
        game.ads().ShowMovie({});
        game.Step();
    }
}

TEST(NendAdapters, AnUnusableSpotIsALoadFailure) {
    // Three ways to be unusable: a key containing the colon that separates the fields of the
    // banner text, a spot that is no number, and one too large for 32 bits.
    for (const auto& [apiKey, spot] : {std::pair{"a:b", "7"}, {"k", "seven"}, {"k", "99999999999"}}) {
        AdGame game;
        // The banner keeps the key with the colon in all three rounds; only the other entries
        // follow the table.
        game.Init(fmt::format(R"("main": {{"adnetwork": [{}], "interstitial": [{},{},{}], "movie": [{}]}})",
                              Entry("nend", "a:b"), Entry("nend", apiKey, spot), Entry("nend_full", apiKey, spot),
                              Entry("nend_video", apiKey, spot), Entry("nend", apiKey, spot)));
        game.ads().SetVisible(true);
        game.manager().ReadyMovie();
        EXPECT_FALSE(game.ReadyInterstitial());
        EXPECT_LT(Time::now(), 1);
        // The entries must be refused before any network is asked, not by the network's reply.
        EXPECT_THAT(game.requests, IsEmpty());
    }
}

TEST(NendAdapters, TheVideoFallsBackOnAFullBoardThatWasMadeBeforeIt) {
    AdGame game;
    // The order matters: the full board's slot has to exist before the video's. Their spots
    // differ, so the request checked below shows that the fallback uses spot 3 of the full board
    // and not the video's own 4.
    game.InitList("interstitial", Entry("nend_full", "k", "3") + "," + Entry("nend_video", "k", "4"));
    game.steering().products["nend/video"].load = AdGame::Load::Fails;
    for (const auto& slot : game.manager().interstitials()) slot->Ready({});
    game.Run(0.5);
    EXPECT_THAT(game.requests, Contains("nend/video fallback 3"));
    game.StartRoutine(game.manager().interstitials().back()->Show());
    EXPECT_TRUE(game.IsShown("SamplePoster"));
}

TEST(NendAdapters, TheBannerTextHasFourteenFields) {
    AdGame game;
    auto& params = game.root().AddChild("Name").Add<NendAdBannerParams>();
    params.apiKey = "k";
    params.spotID = 7;
    params.position = AdPlugin::Position::BottomRight;
    // The fields are joined by colons and begin with the name of the node that holds the
    // parameters. There are six up to the 12 and eight zeros after it, and a colon inside the key
    // would shift them all.
    EXPECT_EQ(params.MakeParams(), "Name:k:7:true:0:12:0:0:0:0:0:0:0:0");
    // A number that is not a known position must raise and not end up in the text.
    params.position = static_cast<AdPlugin::Position>(6);
    EXPECT_THROW(params.MakeParams(), std::invalid_argument);
}

TEST(DevelopmentRun, HasStandInsAndLogsNoKey) {
    AdGame game({.debugBuild = true, .developmentRun = true});
    std::string logged;
    // Registered before Init, so that messages from the start-up are searched as well. It is
    // declared after `logged` and so goes away before the string it writes to.
    const Log::Listener listener([&](LogType, std::string_view message) { logged += message; });
    game.Init(fmt::format(R"("main": {{"adnetwork": [{0}], "interstitial": [{0}], "movie": [{0}]}})", Entry("nend")));

    game.ads().SetVisible(true);
    game.Step();
    EXPECT_THAT(game.Texts(), ElementsAre("Nend\n reload count=1"));
    game.Tap("EditorBanner");
    game.Run(0.5);
    EXPECT_EQ(game.ServerCount("banner", "nend", 3), 1);

    ASSERT_TRUE(game.ReadyInterstitial());
    const RoutineHandle show = game.StartRoutine(game.ads().ShowInterstitial());
    game.Tap("EditorInterstitial/Nend");
    game.Shot("ad_editor_interstitial");
    game.Tap("Close");
    game.Run(0.5);
    EXPECT_FALSE(show.isRunning());
    EXPECT_EQ(game.ServerCount("interstitial", "nend", 3), 1);

    game.RunRoutine(game.ads().ReadyMovie({}));
    // The wait for a movie ends, but unlike the banner and the interstitial there is nothing ready
    // to show.
    EXPECT_FALSE(game.ads().IsReadyMovie());
    // The masked call has to be in the log; otherwise the check for the key would also pass if
    // nothing had been logged.
    EXPECT_THAT(logged, HasSubstr("SetParameter(***,7)"));
    EXPECT_THAT(logged, Not(HasSubstr("secret-key")));
}

TEST(AdPluginNative, MeasuresTheScreen) {
    using enum AdPluginNative::AspectType;
    struct Case {
        ScreenSize screen;
        AdPluginNative::AspectType type;
        Vec2 banner;
    };
    // The banner is as wide as the shorter side of the screen, whichever way round the size is
    // given. Except on the iPad its height is that width * 100 / 640: 750 gives 117.1875 and 1080
    // gives 168.75. The iPad's 1536 by 180 has a flatter ratio.
    const Case cases[] = {
        {{2048, 1536}, iPad, {1536, 180}},        {{640, 960}, iPhone4, {640, 100}},
        {{640, 1136}, iPhone5, {640, 100}},       {{1920, 1080}, iPhone6p, {1080, 168.75f}},
        {{750, 1334}, iPhone6, {750, 117.1875f}}, {{2960, 1440}, Unknown, {1440, 225}},
    };
    for (const auto& [screen, type, banner] : cases) {
        const TestDevice device({.screen = screen});
        EXPECT_EQ(AdPluginNative::GetAspectType(), type);
        EXPECT_EQ(AdPluginNative::GetBannerSize(), banner);
    }
}

TEST(AdPluginNative, DrivesItsNativeObject) {
    struct Recorder : NativeObject {
        explicit Recorder(std::vector<std::string>& calls) : calls(calls) {}
        void Call(const std::string& method, Argument) override { calls.push_back(method); }
        std::vector<std::string>& calls;
    };
    struct Plugin : AdPluginNative {
        std::string pluginClassName() const override { return "Recorder"; }
    };
    // Declared before the game, because the recorder keeps a reference to it and is still called
    // while the game shuts down.
    std::vector<std::string> calls;
    AdGame game;
    // The factory notes the owner's name in the same list, so the expected text starts with the
    // object's creation and then has its calls in order.
    NativeObject::Register("Recorder", [&](const std::string& owner, bool) {
        calls.push_back(owner);
        return std::make_unique<Recorder>(calls);
    });
    game.manager().node().Add<Plugin>().CreateBanner(AdPlugin::Position::Bottom);
    // Stopped by hand, since the last two calls come with the shutdown and must be in the list
    // before it is checked.
    game.Stop();
    EXPECT_THAT(calls, ElementsAre("OrvaneAdManager", "createBanner", "onPause", "onDestroy"));
}

}  // namespace
}  // namespace gorvex::test
