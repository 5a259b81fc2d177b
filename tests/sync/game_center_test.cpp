/*
 * Drives the reports of GameCenter in a screenless game and checks them against a local service.
 * The usual path is to sign in through the fixture, change progress by a report call or through
 * CollectionManager, run the report routine, and then read either what the service holds or
 * lastReport() on the center. Center, service and collection are reached through static accessors
 * at each use, so no reference is carried over a Relaunch().
 */
#include "sync/game_center.h"

#include <set>

#include <gmock/gmock.h>

#include "kit/global_data.h"
#include "platform/services/games/games_catalogue.h"
#include "platform/services/games/local_games_service.h"
#include "progress/collection_manager.h"
#include "storage/array_util.h"
#include "support/device/old_record.h"
#include "support/game/screenless_game.h"
#include "sync/sync_hooks.h"

namespace gorvex::test {
namespace {

using Achievement = GameCenter::Achievement;
using testing::ElementsAre;
using testing::IsEmpty;
using testing::Pair;

class Games : public testing::Test {
protected:
    static GameCenter& center() { return *GameCenter::instance(); }
    static LocalGamesService& service() { return LocalGamesService::current(); }
    static std::string Id(std::string_view key) { return GameCenter::GetId(key); }

    // A key without progress at the service counts as 0, so a test can compare at once without
    // asking whether anything was sent for it.
    static int Held(std::string_view key) {
        const auto& progress = service().progress();
        return progress.contains(Id(key)) ? static_cast<int>(progress.at(Id(key))) : 0;
    }

    // The setting must be on before Authenticate(), which otherwise leaves the center signed out.
    // Coming back from here does not prove a sign-in: with a slow service the routine ends while
    // the answer is still on its way.
    void SignIn() {
        GlobalData::instance().config.gameCenter = true;
        center().Authenticate();
        game.RunRoutine(center().WaitAuthenticate());
    }

    void Report() {
        game.RunRoutine(center().ReportRoutine());
        game.Step(2);
    }

    ScreenlessGame game;
};

TEST_F(Games, EveryAchievementHasItsOwnIdAndNameAndCanBeUnlocked) {
    SignIn();
    // Starts at 1 because NONE is refused with an exception, and relies on PLAY_PERFECT having the
    // highest value. A catalogue entry that these loops and the full collection do not reach shows
    // up below as 0 instead of 100.
    for (int value = 1; value <= static_cast<int>(Achievement::PLAY_PERFECT); ++value) {
        center().ReportAchievementInGame(static_cast<Achievement>(value));
    }
    for (int mai = 1; mai <= 14; ++mai) center().ReportAchievementInGameMai(mai);
    for (auto& item : CollectionManager::instance().itemList) item.num = CollectionManager::FULL_NUM;
    Report();

    std::set<std::string> ids;
    std::set<std::string> names;
    for (const auto& achievement : GamesCatalogue::current().achievements) {
        EXPECT_EQ(Held(achievement.key), 100) << achievement.key;
        EXPECT_EQ(achievement.id.size(), 18u);
        ids.insert(achievement.id);
        names.insert(achievement.name);
    }
    // A set drops duplicates, so two of 76 achievements sharing an id would leave 75 here.
    EXPECT_EQ(ids.size(), 76u);
    EXPECT_EQ(names.size(), 76u);
    EXPECT_THROW(Id("rule_13s"), std::invalid_argument);
    EXPECT_THROW(center().ReportAchievementInGame(Achievement::NONE), std::invalid_argument);
}

TEST_F(Games, ProgressIsRoundedDown) {
    GameCenter::Percents list;
    // One point below 260'000: the 25 expected for shisan_2 would be 26 if the share were rounded
    // to the nearest.
    GameCenter::AddAchievementsScore(259'999, list);
    CollectionManager::instance().SetItem("b_1", 9);
    CollectionManager::instance().SetItem("b_2", 8);
    CollectionManager::instance().SetItem("2a_1", 9);
    GameCenter::AddAchievementsCollection(list);
    // The 22 and 11 fit two of nine and one of nine, cut down from 22.2 and 11.1: both b items
    // count for the first, only the one at 9 for the second. The item 2a_1 adds no entry of its
    // own.
    EXPECT_THAT(list, ElementsAre(Pair(Id("shisan_1"), 100), Pair(Id("shisan_2"), 25), Pair(Id("b"), 22),
                                  Pair(Id("b_full"), 11)));
}

TEST_F(Games, NothingIsSentWithTheSettingOffOrTwice) {
    center().Authenticate();
    center().ReportAchievementInGame(Achievement::RULE_8);
    game.Step(3);
    EXPECT_FALSE(center().Authenticated());
    EXPECT_THAT(center().lastReport().achievements, IsEmpty());

    SignIn();
    EXPECT_THAT(SyncHooks::instance().rankingPlayer().playerId, testing::StartsWith("local-"));
    GlobalData::instance().config.gameCenter = false;
    center().ReportAchievementInGame(Achievement::RULE_8);
    Report();
    EXPECT_EQ(service().reportCount(), 0);

    GlobalData::instance().config.gameCenter = true;
    CollectionManager::instance().AddItem("a_1");
    CollectionManager::instance().Save();
    Report();
    // The achievement was reported only while the setting was off, yet it arrives now, so such a
    // report is kept and not dropped.
    EXPECT_EQ(Held("rule_8"), 100);

    game.Relaunch();
    SignIn();
    center().ReportAchievementInGame(Achievement::RULE_8);
    Report();
    // The service got rule_8 before the relaunch, so reporting it again must not cause another
    // call.
    EXPECT_EQ(service().reportCount(), 0);
}

TEST_F(Games, ALostReportIsSentAgain) {
    for (const LocalGamesService::Script script :
         {LocalGamesService::Script{.refuses = true}, LocalGamesService::Script{.delay = LocalService::never}}) {
        SignIn();
        CollectionManager::instance().AddItem("a_1");
        CollectionManager::instance().Save();
        const int64_t value = CollectionManager::instance().GetSoushisan();
        // Set after the sign-in, so that only the report meets the refusal or the silence.
        service().script = script;
        center().ReportAchievementInGameMai(5);
        // The limit lies one above the center's own time-out, so a service that never answers
        // makes the routine give up before the test does.
        game.RunRoutine(center().ReportRoutine(), GameCenter::TIME_OUT + 1);
        EXPECT_NE(center().lastReport().score, value);

        game.Relaunch();
        SignIn();
        Report();
        // The score goes out as the total times 10'000: a total of 3 arrives as 30'000.
        EXPECT_EQ(service().bestScores().at(Id("soushisan")), value * 10'000);
        EXPECT_EQ(Held("play_5"), 100);
    }
}

TEST_F(Games, ASignInThatComesTooLateStillCounts) {
    service().script.delay = 40;
    SignIn();
    // The slow answer is already under way; clearing the script keeps the later report from being
    // delayed as well.
    service().script = {};
    game.Step(2);
    EXPECT_FALSE(center().processingAuth());
    game.Run(11);
    // Nobody signs in again before this, so the report can only go through on the strength of the
    // late answer.
    center().ReportAchievementInGame(Achievement::RULE_7);
    game.Step(2);
    EXPECT_EQ(Held("rule_7"), 100);
}

TEST_F(Games, TheRecordOfOlderReleasesIsTakenOver) {
    StoreOldRecord("LastReport", "4", [](BinaryWriter& writer) {
        // Score first, then the list: a binary record has no field names, so the order of writing
        // is its format.
        writer.Write<int64_t>(1234);
        ArrayUtil::Write(writer, GameCenter::Percents{{Id("rule_9"), 100}, {"", 50}});
    });
    EXPECT_EQ(center().lastReport().score, 1234);
    game.Relaunch();
    SignIn();
    // Of the two stored entries only rule_9 is left after the relaunch and sign-in.
    EXPECT_THAT(center().lastReport().achievements, ElementsAre(Pair(Id("rule_9"), 100)));
}

}  // namespace
}  // namespace gorvex::test
