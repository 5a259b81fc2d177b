// The managers: network lists, the weighted choice, the banner cycle and the ready runs.
#include <climits>
#include <thread>

#include "ad_game.h"
#include "ads/banners/ad_plugin_admob.h"
#include "ads/banners/ad_plugin_nend.h"
#include "platform/audio/audio.h"
#include "server/server_switch.h"
#include "support/net/scripted_server.h"

namespace gorvex::test {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

constexpr char adMobBanner[] = R"({"ad_code": "admob", "priority": 5, "banner_ad_unit_id": "plain"})";
constexpr char mediationBanner[] = R"({"ad_code": "admob_mediation", "priority": 5, "mediation_id": "mediated"})";
constexpr char nendBanner[] = R"({"ad_code": "nend", "priority": 5, "api_key": "k", "spot_id": 7})";
constexpr char threeInterstitials[] = R"({"ad_code": "admob", "priority": 1, "ad_unit_id": "u"},
                                         {"ad_code": "applovin", "priority": 0},
                                         {"ad_code": "nend", "priority": -4, "api_key": "k", "spot_id": 7})";

std::string Both(std::string_view first, std::string_view second) {
    return fmt::format("{},{}", first, second);
}

TEST(Mediation, ChoosesByWeight) {
    struct Case {
        std::vector<int> priorities;
        std::vector<double> shares;
    };
    // A share is the weight's part of the sum, so {0, 3, 1} gives 0, 3/4 and 1/4. Negative weights
    // count as 0, and when no weight is above 0 all have the same chance. The INT_MAX case needs a
    // sum wider than an int, as twice 2147483647 would overflow.
    const Case cases[] = {
        {{0, 3, 1}, {0, 0.75, 0.25}}, {{0, 0, 0, 0}, {0.25, 0.25, 0.25, 0.25}}, {{-9, 2, 2}, {0, 0.5, 0.5}},
        {{-1, -2}, {0.5, 0.5}},       {{INT_MAX, 0, INT_MAX}, {0.5, 0, 0.5}},   {{0}, {1}},
    };
    constexpr int draws = 4000;
    AdGame game;
    EXPECT_EQ(game.manager().ChoiceRandomIndex({}), -1);
    for (const auto& [priorities, shares] : cases) {
        std::vector<double> counts(priorities.size());
        for (int i = 0; i < draws; ++i) ++counts.at(game.manager().ChoiceRandomIndex(priorities));
        // Over 4000 draws a share of one half strays by about 0.008, so a margin of 0.04 is some
        // five times that and a failure by chance is very rare. A share of 0 gets no margin: a
        // single draw of it fails the test.
        for (size_t i = 0; i < shares.size(); ++i) EXPECT_NEAR(counts[i] / draws, shares[i], shares[i] == 0 ? 0 : 0.04);
    }
}

TEST(Mediation, ReloadsTheBannerOnItsTimerOnlyWhileItIsShown) {
    AdGame game;
    game.ads().SetVisible(true);
    game.InitList("adnetwork", adMobBanner);
    game.Run(1);
    EXPECT_FALSE(game.IsShown("SampleBanner")) << "a fetch shows nothing by itself";

    game.ads().SetVisible(true);
    game.ads().ReloadIf();
    // The timer runs for sixty seconds: at 59 there is still one load, and two seconds later there
    // are two. The 130 seconds spent hidden below would have room for two more.
    game.Run(59);
    EXPECT_TRUE(game.IsShown("SampleBanner"));
    EXPECT_THAT(game.requests, ElementsAre("admob/banner load plain testDevices=0 full-width"));
    game.Run(2);
    EXPECT_EQ(game.ServerCount("banner", "admob", 1), 2);

    game.ads().SetVisible(false);
    game.Run(130);
    EXPECT_FALSE(game.IsShown("SampleBanner"));
    EXPECT_EQ(game.requests.size(), 2);
}

TEST(Mediation, DemotesAFailingBannerNetworkUntilTheNextFetch) {
    AdGame game;
    game.Init(fmt::format(R"("main": {{"reload_time": 0, "adnetwork": [{},{}]}})", adMobBanner, nendBanner));
    const auto adMob = game.manager().adNetworks().front();
    // Fixes the choice, which would otherwise be drawn between two equal weights.
    game.manager().SetAdNetworkCurrent(adMob);
    game.steering().products["admob/banner"].load = AdGame::Load::Fails;
    game.ads().SetVisible(true);
    game.Run(100);
    EXPECT_EQ(adMob->priority, 0);
    EXPECT_EQ(game.manager().adNetworkCurrent()->id(), BannerId::Nend);
    EXPECT_EQ(game.ServerCount("banner", "admob", 2), 1);
    EXPECT_FALSE(game.IsShown("SampleBanner")) << "there is no timer to bring the next network on";

    game.ads().ReloadIf();
    game.Run(1);
    EXPECT_TRUE(game.IsShown("SampleBanner"));
    game.RunRoutine(game.ads().GetAdNetwork());
    // The fetch updates the slot that is already there instead of replacing it, which is why the
    // pointer taken at the start sees 5 again.
    EXPECT_EQ(adMob->priority, 5);
}

TEST(Mediation, ADroppedBannerSlotTakesOnlyWhatNoOtherSlotUses) {
    AdGame game;
    game.InitList("adnetwork", Both(nendBanner, nendBanner));
    // Both slots name the same network and ids, so they share one banner, and creating it through
    // each makes both its users. Hiding the idle slot, or dropping one when the list shrinks to a
    // single entry, must leave the banner up for the other. It goes, with its plugin, once the
    // list names no nend at all.
    for (const auto& slot : game.manager().adNetworks()) slot->CreateBanner(AdPlugin::Position::Top);
    game.manager().SetAdNetworkCurrent(game.manager().adNetworks().front());
    game.ads().SetVisible(true);
    game.Run(1);
    EXPECT_TRUE(game.IsShown("SampleBanner")) << "the idle twin must not hide it";

    game.InitList("adnetwork", nendBanner);
    game.Run(1);
    EXPECT_TRUE(game.IsShown("SampleBanner"));

    game.InitList("adnetwork", Both(adMobBanner, mediationBanner));
    game.Run(1);
    EXPECT_FALSE(game.IsShown("SampleBanner"));
    EXPECT_FALSE(game.FindComponent<AdPluginNend>());
    for (const auto& slot : game.manager().adNetworks()) slot->CreateBanner(AdPlugin::Position::Top);
    EXPECT_EQ(game.root().GetAllInChildren<AdPluginAdMob>().size(), 2) << "one for each mode";
}

TEST(Mediation, FallsBackOnTheLastMediationIdWhenTheServerIsDown) {
    AdGame game;
    game.InitList("adnetwork", mediationBanner);
    game.Relaunch(ScriptedServer::RefusingUrl());
    game.steering().onRequest = [&](const std::string& request) { game.requests.push_back(request); };
    // With no server to ask, the id must come from what was kept over the relaunch. Its request
    // has the size 320x50, where the plain AdMob banner has full-width.
    game.RunRoutine(game.ads().Init());
    game.ads().SetVisible(true);
    EXPECT_THAT(game.requests, ElementsAre("admob/banner load mediated testDevices=0 320x50"));
}

TEST(Mediation, FetchesAgainOnResumeAfterThreeHoursButNotDuringAVideo) {
    AdGame game;
    game.InitList("adnetwork", adMobBanner);
    // Puts the default lists back on the server while the client still holds its single banner, so
    // a new fetch shows as three banners and no fetch as one.
    game.SetOperatorFile("{}");
    const auto bannersAfterPause = [&](double seconds) {
        game.Pause();
        game.device.AdvanceClock(seconds);
        game.Resume();
        game.Run(0.2);
        return game.manager().adNetworks().size();
    };
    // The time adds up from the last fetch, not from each pause: first a minute short, then the
    // missing minute during a video, then nothing more. The last resume fetches because the one
    // held back by the video is still due.
    EXPECT_EQ(bannersAfterPause(3 * 3600 - 60), 1);
    game.RunRoutine(game.ads().ReadyMovie({}));
    game.ads().ShowMovie({});
    EXPECT_EQ(bannersAfterPause(60), 1);
    game.Tap("AdClose");
    game.Run(0.2);
    EXPECT_EQ(bannersAfterPause(0), 3);
}

TEST(Mediation, RunsQueuedEventsOnTheMainThreadInOneFrame) {
    AdGame game;
    AdManager& manager = game.manager();
    std::vector<std::thread::id> threads;
    const auto note = [&] { threads.push_back(std::this_thread::get_id()); };
    const auto noteAndQueue = [&] {
        note();
        manager.EnqueueEvent(note);
    };
    // Joining makes sure the event is queued before the frame starts. It queues another while it
    // runs, and both must run in that one Step, so the queue has to accept events while it is
    // being emptied.
    std::thread([&] { manager.EnqueueEvent(noteAndQueue); }).join();
    game.Step();
    EXPECT_THAT(threads, ElementsAre(std::this_thread::get_id(), std::this_thread::get_id()));
}

TEST(Mediation, SetsASlowInterstitialAsideAndPutsItBackAtTheEnd) {
    AdGame game;
    game.InitList("interstitial", threeInterstitials);
    game.steering().products["admob/interstitial"].load = AdGame::Load::Stalls;
    const double start = Time::now();
    EXPECT_TRUE(game.ReadyInterstitial());
    EXPECT_NEAR(Time::now() - start, 30, 0.5);
    EXPECT_THAT(Names(game.manager().interstitials()), ElementsAre("AppLovin", "Nend", "AdMob"));
}

TEST(Mediation, AFetchDuringReadyRunsLeavesEachListedSlotOnceAndNoDroppedOne) {
    AdGame game;
    game.InitList("interstitial", threeInterstitials);
    game.steering().products = {{"admob/interstitial", {AdGame::Load::Fails}},
                                {"applovin/interstitial", {AdGame::Load::Stalls}},
                                {"nend/interstitial", {AdGame::Load::Stalls}}};
    int ended = 0;
    for (int run = 0; run < 2; ++run) game.ads().ReadyInterstitial([&](bool) { ++ended; });
    game.Run(31);
    // By now the runs have met failing and stalled slots and may hold some aside. The new list
    // names AdMob alone, so what a run puts back at its end must neither return AppLovin or Nend
    // nor list AdMob twice.
    game.InitList("interstitial", R"({"ad_code": "admob", "priority": 1, "ad_unit_id": "u"})");
    game.RunUntil([&] { return ended == 2; });
    EXPECT_THAT(Names(game.manager().interstitials()), ElementsAre("AdMob"));
}

TEST(Mediation, TriesVideosByRankForTenSecondsEach) {
    AdGame game;
    game.InitList("movie", R"({"movie_code": "applovin", "priority": 5},
                              {"movie_code": "nend", "priority": 10, "api_key": "k", "spot_id": 7})");
    game.steering().products["nend/movie"].load = AdGame::Load::Stalls;
    const double start = Time::now();
    game.RunRoutine(game.ads().ReadyMovie({}));
    // The caller waits only about five seconds while the search goes on behind it: Nend, tried
    // first for its priority of 10, keeps its full ten seconds, and then AppLovin gets ready.
    EXPECT_NEAR(Time::now() - start, 5.25, 0.3);
    EXPECT_THAT(game.requests, ElementsAre("nend/movie load 7"));
    game.RunUntil([&] { return game.ads().IsReadyMovie(); });
    EXPECT_NEAR(Time::now() - start, 10, 0.3);

    // Now Nend can load as well. With both videos ready, the show must take Nend for its higher
    // priority, not AppLovin for having been ready first.
    game.steering().products.clear();
    game.manager().ReadyMovie();
    game.Run(1);
    game.ads().ShowMovie({});
    EXPECT_EQ(game.requests.back(), "nend/movie show");
}

TEST(Mediation, AShowOfNothingRestoresBannerAndVolumeAndLogsNothing) {
    AdGame game;
    // Mode 1 collects results, so a show logged by mistake would still be in the list at the end
    // instead of being uploaded already.
    game.Init(R"("result_send_mode": 1)");
    game.ads().SetVisible(true);
    Audio::SetVolume(0.4f);
    std::optional<bool> result;
    game.ads().ShowMovie([&](bool isWatched) { result = isWatched; });
    EXPECT_EQ(Audio::volume(), 0);
    EXPECT_FALSE(game.manager().visible());
    game.Step();
    // An unset result is not equal to false, so this also proves that the callback ran.
    EXPECT_EQ(result, false);
    EXPECT_EQ(Audio::volume(), 0.4f);
    EXPECT_TRUE(game.manager().visible());
    EXPECT_THAT(game.log().resultsMovie(), IsEmpty());
}

TEST(Mediation, TheSwitchTurnsOffAllButTheVideos) {
    AdGame game;
    ServerSwitch::instance().Set("disable_ad", "1");
    game.Init();
    game.ads().SetVisible(true);
    game.ads().SetVisibleOrvane(true, true);
    EXPECT_FALSE(game.ReadyInterstitial());
    game.Run(1);
    EXPECT_THAT(game.requests, IsEmpty());
    EXPECT_FALSE(game.IsShown("InHouseBanner"));
    game.RunRoutine(game.ads().ReadyMovie({}));
    EXPECT_TRUE(game.ads().IsReadyMovie());
}

}  // namespace
}  // namespace gorvex::test
