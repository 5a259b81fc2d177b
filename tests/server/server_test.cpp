/*
 * Exercises the text protocol between game and server, and the small parts that depend on it: ban,
 * clock check, play log, version, start counter and address. A scripted server gives the reply, a
 * Probe notes which commands get through, and the game's collected errors show whether a reply was
 * refused. Several tests relaunch the game to prove that a state was saved and not just held in
 * memory.
 */
#include <gmock/gmock.h>

#include "kit/tressly_lib.h"
#include "server/ban.h"
#include "server/connection_base.h"
#include "server/play_log_manager.h"
#include "server/server_time.h"
#include "server/start_counter.h"
#include "server/url_definition.h"
#include "server/version.h"
#include "support/game/screenless_game.h"
#include "support/net/scripted_server.h"

namespace gorvex::test {
namespace {

using testing::ElementsAre;
using testing::SizeIs;

// Notes what reaches it, and knows the block "@BLOCK".
struct Probe : ConnectionBase {
    // Each command that gets here leaves its name and a space, and a reply read to its end adds
    // "after". A missing "after" therefore means that reading broke off. Commands handled by the
    // base class do not show up.
    void SetResponse(const std::string& command, const Fields& param) override {
        seen += command + " ";
        if (command == "@BLOCK") TakeBlock(param);
    }
    void OnAfterConnect() override { seen += "after"; }

    std::string seen;
};

class ServerLink : public testing::Test {
protected:
    ScriptedServer server;
    ScreenlessGame game{{.serverUrl = server.url()}};
};

TEST_F(ServerLink, ReadsAReplyUpToItsEndOrItsFirstFault) {
    // "@EOFX" ends the reading just as "@EOF" does, so @B is not seen. "@BLOCK,2" takes the next
    // two lines whatever they say, even an @EOF, and reading goes on at @C; a count of -1 takes
    // none. A block longer than the rest of the reply, a count that is no number, or a @BAN
    // without a value stops the reading with one logged error.
    const struct {
        const char* reply;
        const char* seen;
        size_t errors;
    } cases[] = {
        {"@A,1\n@EOFX\n@B", "@A after", 0},
        {"@A\nstray", "@A stray after", 0},
        {"@BLOCK,2\n@EOF\n@B\n@C", "@BLOCK @C after", 0},
        {"@BLOCK,-1\n@C", "@BLOCK @C after", 0},
        {"@A\n@BLOCK,2\n@B", "@A @BLOCK ", 1},
        {"@BLOCK,x\n@B", "@BLOCK ", 1},
        {"@BAN\n@B", "", 1},
        {"<html>Please sign in</html>", "", 1},
    };
    for (const auto& [reply, seen, errors] : cases) {
        server.SetAnswer({.body = reply});
        const Probe& probe = game.RunExchange<Probe>();
        EXPECT_EQ(probe.seen, seen) << reply;
        // A fault in the reply's text is logged but does not set isError; a request that could not
        // be sent does, as the test with the comma shows.
        EXPECT_FALSE(probe.isError) << reply;
        EXPECT_THAT(game.TakeErrors(), SizeIs(errors)) << reply;
    }
}

TEST_F(ServerLink, AppliesTheCommonLines) {
    // The first line ends in \r\n and the others in \n. The \r must not become part of the id,
    // which the next request sends back as "fresh".
    server.SetAnswer({.body = "@USERID_NEW,fresh\r\n@NOWDATE,2026-01-01 03:10:00\n@BAN,1\n@EOF"});
    EXPECT_EQ(game.RunExchange<Probe>().seen, "after");
    EXPECT_TRUE(ServerTime::instance()->isSuccess());
    game.Relaunch();
    EXPECT_TRUE(Ban::IsBan());

    game.StartRoutine(Ban::ProcessBan());
    game.TapWhenReady("Close");
    game.RunUntil([&] { return game.world().isQuitRequested(); });

    server.SetAnswer({.body = "@BAN,0"});
    game.RunExchange<Probe>();
    EXPECT_EQ(server.received().back().lines, "@APPVER,3.1.0\n@USERID,fresh\n@EOF");
    EXPECT_FALSE(Ban::IsBan());
}

// Fields are separated by commas, so such an id would be read as two fields. The exchange fails
// before anything is sent.
TEST_F(ServerLink, SendsNothingUnderAnIdWithAComma) {
    TresslyLib::SetUniqueId("a,b");
    EXPECT_TRUE(game.RunExchange<Probe>().isError);
    EXPECT_THAT(server.received(), SizeIs(0));
    EXPECT_THAT(game.TakeErrors(), SizeIs(1));
}

TEST_F(ServerLink, ChecksTheClockToSixteenMinutes) {
    // The clock stands still while frames run, so the limit can be tested to the second: 15:59
    // away from 03:00:00 passes and 16:00 does not, in either direction.
    game.frameSeconds = 0;
    game.device.utcTicks = DateTime(2026, 1, 1, 3).ticks();
    const struct {
        const char* answer;
        bool isSuccess;
        bool isInvalidTime;
    } cases[] = {
        {"2026-01-01 03:15:59", true, false},
        {"2026-01-01 03:16:00", false, true},
        {"2026-01-01 02:44:01", true, false},
        {"2026-01-01 02:44:00", false, true},
        {"", false, false},
    };
    const Ref<ServerTime> clock = ServerTime::instance();
    for (const auto& [answer, isSuccess, isInvalidTime] : cases) {
        server.SetAnswer({.body = answer});
        // Pausing withdraws the earlier success, and resuming asks the server again, which gives
        // each case a fresh check. An empty answer is a failure but not a wrong time.
        game.Pause();
        EXPECT_FALSE(clock->isSuccess());
        game.Resume();
        game.RunUntil([&] { return !clock->isConnecting(); });
        EXPECT_EQ(clock->isSuccess(), isSuccess) << answer;
        EXPECT_EQ(clock->isInvalidTime(), isInvalidTime) << answer;
    }
}

TEST_F(ServerLink, GivesTheClockCheckThirtySeconds) {
    game.waitsForTransfers = false;
    server.SetAnswer({.stalls = true});
    const Ref<ServerTime> clock = ServerTime::instance();
    clock->ConnectRecovery();
    game.Run(29.9);
    EXPECT_TRUE(clock->isConnecting());
    game.Run(0.2);
    EXPECT_FALSE(clock->isConnecting() || clock->isSuccess());
}

TEST_F(ServerLink, ClearsOnlyTheLogLinesOfEachOverlappingExchange) {
    game.device.utcTicks = DateTime(2025, 12, 31, 14, 5).ticks();
    PlayLogManager& log = PlayLogManager::instance();
    RequestLines request;
    log.Add("one");
    const QueueMark first = log.SetRequest(request);
    log.Add("two");
    const QueueMark second = log.SetRequest(request);
    log.Add("three");
    // The marks are cleared in reverse order. The second already covers "one" and "two", so
    // clearing the first must remove nothing more, or "three" would be lost unsent.
    log.Clear(second);
    log.Clear(first);
    game.Relaunch();
    // Entries carry Japanese time: 14:05 UTC plus nine hours is 23:05.
    EXPECT_THAT(PlayLogManager::instance().log(), ElementsAre("12-31 23:05:00 three"));
}

TEST(ProtocolText, HidesIdsCodesAndReceipts) {
    // The result and product of a receipt stay readable, while the receipt's own text on the
    // following line is masked. The blank line stays.
    EXPECT_EQ(ProtocolText::HideSecrets(
                  "@USERID,me\n@COLLECTION_LOAD,code,name\n@RECEIPT,Success,retry\npaid\n\nRANKING_ID,7\n@EOF"),
              "@USERID,***\n@COLLECTION_LOAD,***\n@RECEIPT,Success,retry\n***\n\nRANKING_ID,***\n@EOF");
}

TEST(Version, ComparesNumberByNumber) {
    EXPECT_LT(Version::Parse("3.0"), Version::Parse("3.0.0"));
    // Compared as text, "3.0.32" would come before "3.0.9". A version with fewer parts is the
    // smaller one, and two to four parts are accepted.
    EXPECT_LT(Version::Parse("3.0.9"), Version::Parse("3.0.32"));
    for (const char* text : {"3", "3.x", "3.-1", "1.2.3.4.5"}) EXPECT_FALSE(Version::TryParse(text)) << text;
}

TEST(StartCounter, ReportsFromTheThirdUnfinishedStartOn) {
    const TestDevice device;
    // Each call counts one start, and only ClearBootCount sets the count back, so the third call
    // in a row is the first to report.
    for (const bool isDue : {false, false, true, true}) EXPECT_EQ(StartCounter::ProcessBootError(), isDue);
    StartCounter::ClearBootCount();
    EXPECT_FALSE(StartCounter::ProcessBootError());
}

TEST(URLDefinition, OnlyADebugBuildLeavesProduction) {
    TestDevice device({.serverUrl = "https://a.example", .debugBuild = true});
    URLDefinition::SetEnv(URLDefinition::Env::Development);
    EXPECT_EQ(URLDefinition::PHP(), "https://a.example/dev/gorvex.php");
    // The choice of Development was made in a debug build; once the device restarts without one,
    // it has no effect on the address.
    device.options.debugBuild = false;
    device.Restart();
    EXPECT_EQ(URLDefinition::PHP(), "https://a.example/gorvex.php");
}

}  // namespace
}  // namespace gorvex::test
