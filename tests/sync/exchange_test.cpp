// The boot exchange and the upload, over real HTTP.
#include <chrono>

#include <fmt/format.h>
#include <gmock/gmock.h>

#include "kit/global_data.h"
#include "kit/tressly_lib.h"
#include "platform/audio/audio.h"
#include "platform/core/log.h"
#include "platform/core/text.h"
#include "platform/graphics/text_block.h"
#include "progress/heart_event.h"
#include "progress/life.h"
#include "progress/limited_times.h"
#include "progress/npc_manager.h"
#include "progress/purchase_result.h"
#include "progress/shop_prices.h"
#include "progress/title_messages.h"
#include "progress/user_name.h"
#include "progress/win_count_manager.h"
#include "server/play_log_manager.h"
#include "server/server_switch.h"
#include "storage/bug_reporter.h"
#include "storage/serialize_util.h"
#include "support/game/screenless_game.h"
#include "support/net/certificate.h"
#include "support/net/scripted_server.h"
#include "sync/connection_boot.h"
#include "sync/connection_sned_game_data.h"
#include "sync/sync_hooks.h"

namespace gorvex::test {
namespace {

using testing::ElementsAre;
using testing::EndsWith;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::SizeIs;

// Sends the restore command and nothing else, so that a test can ask for a restore directly.
struct PlainRestore : ConnectionRestoreBase {
    RequestLines GetRequest() override { return {"@COLLECTION_RESTORE"}; }
};

// Puts the player's state into one string, so that tests can compare it before and after with a
// single check. The rule and the config go in as serialized records, which makes any difference in
// what they write show up.
std::string Belongings() {
    const Life& life = Life::instance();
    const GlobalData& global = GlobalData::instance();
    const std::string records = SerializeUtil::Serialize([&](BinaryWriter& writer) {
        global.rule.Write(writer);
        global.config.Write(writer);
    });
    return fmt::format("hearts {}/{}+{} next {}, pictures worth {}, streak {}, {}", life.numFree, life.heartCase.num,
                       life.numPaid, DateTime(life.timeNext()).ToString(), CollectionManager::instance().GetSoushisan(),
                       WinCountManager::instance().winCount(), records);
}

// Saved at once, so that the picture is still there after a relaunch.
void WinPicture(const char* id) {
    CollectionManager::instance().AddItem(id);
    CollectionManager::instance().Save();
}

// Moves the state away from that of a new player: a case of 6 instead of 5, paid hearts, a
// purchase, a streak of 12, a picture, and changed rules and settings. Tests below count on these
// numbers.
void Play() {
    Life::instance().BuyCase();
    Life::instance().useLife();
    Life::instance().useLife();
    Life::instance().Buy(20);
    PurchaseResult::instance().Add({.resultCode = "Success", .productId = "hearttier3_v2", .receipt = "paid"});
    WinCountManager::instance().SetWinCount(12);
    WinPicture("b_4");
    GlobalData& global = GlobalData::instance();
    // Changing the rule's or the config's fields writes nothing by itself; each has its own Save.
    global.rule.playerNum = 5;
    global.rule.Save();
    global.config.soundVolumeBgm = 0.25f;
    global.config.sound = false;
    global.config.Save();
}

class RealServer : public testing::Test {
protected:
    void Boot() { EXPECT_FALSE(game.RunExchange<ConnectionBoot>().isError); }
    void Upload() { EXPECT_FALSE(game.RunExchange<ConnectionSnedGameData>().isError); }

    template <class Getter>
    auto Stored(Getter getter) {
        // Reads the back end's records for this player inside Inspect and returns a copy, which
        // stays usable after Inspect has let go of them.
        return game.server().service().Inspect(
            [&](backend::Records& records) { return (records.*getter)(TresslyLib::GetUniqueId()); });
    }

    ScreenlessGame game;
};

TEST_F(RealServer, RestoresEverythingAfterTheDataFolderIsDeleted) {
    Boot();
    Play();
    Upload();
    // Taken after the upload, so it describes what the back end should be able to give back.
    const std::string before = Belongings();

    // Deleted while the game still runs; the relaunch then starts from an empty folder.
    std::filesystem::remove_all(Device::current().dataPath());
    game.Relaunch();
    PlayLogManager::instance().Add("INIT,prefs version not found");
    Boot();
    // Shows that the belongings were really lost. Without it the last comparison would also pass
    // if the deletion had done nothing.
    EXPECT_NE(Belongings(), before);
    game.RunExchange<PlainRestore>();
    // Played before any relaunch, so the restored config has to take effect in the running game.
    Audio::PlayClick();
    EXPECT_TRUE(Audio::history().empty()) << "the restored settings silence the buttons at once";
    // After this the state comes from the files, so the restore must have saved it and not just
    // held it in memory.
    game.Relaunch();
    EXPECT_EQ(Belongings(), before);
}

// Follows an operator's file through the back end to the game, and then follows the removal of its
// contents.
TEST_F(RealServer, DeliversTheOperatorsGiftsAndSettings) {
    game.SetOperatorFile(R"({
        "gifts": [{"id": "g", "hearts": 2, "paid_hearts": 3, "heart_cases": 1, "wins": 4, "pictures": {"a_1": 2}}],
        "messages": [{"text": "お知らせ,\n二行目"}], "heart_event": {"title": "祭", "start": "2026-01-01", "end": "2026-01-02"},
        "limited": {"windows": {"2b": {"start": "2026-01-01", "end": "2026-02-01"}}},
        "prices": {"retry": 99}, "switches": {"disable_ad": true, "movie_cap_heart": 12}})");
    Boot();
    EXPECT_TRUE(HeartEvent::instance().IsOpen());
    // The text contains a comma and a line break, which also separate the fields and lines of a
    // reply, and it has to come through whole. The message ends in a line break of its own.
    EXPECT_THAT(TitleMessages::instance().serverMessages, testing::Contains("お知らせ,\n二行目\n"));

    game.Relaunch();
    // The case has grown by the gift from 5 to 6, and the free hearts may exceed it: 8 in a case
    // of 6, with the 3 paid ones counted apart.
    EXPECT_THAT(Belongings(), testing::AllOf(HasSubstr("hearts 8/6+3"), HasSubstr("streak 4")));
    EXPECT_EQ(CollectionManager::instance().GetItem("a_1")->num, 2);
    EXPECT_TRUE(LimitedTimes::instance().CheckOpenWithoutHasData(*CollectionManager::instance().GetItemSet("2b")));
    EXPECT_EQ(ShopPrices::instance().price(ShopProduct::Retry), 99);
    EXPECT_TRUE(ServerSwitch::instance().GetBool("disable_ad"));
    EXPECT_EQ(ServerSwitch::instance().GetInt("movie_cap_heart"), 12);

    // A switch that the operator takes out has to be gone after the next boot, and must not come
    // back from the saved files.
    game.SetOperatorFile("{}");
    Boot();
    game.Relaunch();
    EXPECT_FALSE(ServerSwitch::instance().Has("disable_ad"));
}

// Runs the boot and the upload against one bad server after another, with the same saved state
// throughout, then against the real back end. Nothing may be lost or changed on the way, and the
// real one has to receive the whole backlog.
TEST_F(RealServer, GetsEverythingThatMisbehavingServersDidNotTake) {
    const TempFolder folder;
    WriteCertificate(folder.path() / "server.pem");
    // The game is not told of this certificate, so the connection should fail before a request is
    // sent; the check on received() after the loop confirms it.
    const ScriptedServer untrusted(folder.path() / "server.pem");
    ScriptedServer bad;
    Play();
    BugReporter::instance().AddLog("an earlier fault");
    const std::string before = Belongings();
    const std::vector<std::string> lines = PlayLogManager::instance().log();

    const struct {
        std::string url;
        ScriptedServer::Answer answer;
        // True where the exchange itself fails: no connection, a status other than 200, a body cut
        // short or no reply at all. The two false cases arrive complete with status 200 and go
        // wrong only when they are read.
        bool isError = true;
    } cases[] = {
        {ScriptedServer::RefusingUrl()},
        {untrusted.url()},
        {bad.url(), {.body = "@EOF", .status = 500}},
        {bad.url(), {.body = "@EOF", .status = 201}},
        // How the back end refuses a store when its database is full, or when an address starts too many players.
        {bad.url(), {.body = "The server has no room to store this now.", .status = 503}},
        {bad.url(), {.body = "Too many new players from this address; try later.", .status = 429}},
        {bad.url(), {.body = "@HEART,5\n@EOF", .isCutShort = true}},
        {bad.url(), {.body = "\xFF\x01<garbage>"}, false},
        {bad.url(), {.body = "@HEART,5\n@NOWDATE,soon\n@EOF"}, false},
        {bad.url(), {.stalls = true}},
    };
    for (const auto& [url, answer, isError] : cases) {
        // Sets the answer of the bad server even for the first two cases, which use another
        // address and do not see it.
        bad.SetAnswer(answer);
        game.Relaunch(url);
        game.waitsForTransfers = !answer.stalls;
        const auto start = std::chrono::steady_clock::now();
        EXPECT_EQ(game.RunExchange<ConnectionBoot>().isError, isError) << url << answer.body;
        EXPECT_EQ(game.RunExchange<ConnectionSnedGameData>().isError, isError) << url << answer.body;
        // A stall lasts a whole minute on the game's clock; a frame that waited for it would make that real time.
        EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(10)) << url << answer.body;
        // A failed exchange logs no error. An unreadable reply logs one for each of the two
        // exchanges, hence 2.
        EXPECT_THAT(game.TakeErrors(), SizeIs(isError ? 0 : 2));
    }
    EXPECT_THAT(untrusted.received(), IsEmpty());
    // Neither "@HEART,5" in the cut reply nor the one beside an unsound date may have changed the
    // hearts.
    EXPECT_EQ(Belongings(), before);

    // The stalling case came last and left the waiting off.
    game.waitsForTransfers = true;
    game.Relaunch(game.server().url());
    Boot();
    // Equals the log from before the loop, so no failed attempt had dropped a line or added one.
    EXPECT_EQ(Stored(&backend::Records::PlayLogOf), lines);
    EXPECT_THAT(Stored(&backend::Records::ErrorReportsOf), ElementsAre(HasSubstr("an earlier fault")));
    // Emptied once the back end has taken the report.
    EXPECT_EQ(BugReporter::instance().logBuffer(), "");
    Upload();
    EXPECT_THAT(Stored(&backend::Records::ReceiptsOf), IsEmpty()) << "receipts alone start no upload";
    // Using a heart changes the game data, which starts an upload, and the waiting receipt goes
    // along with it.
    Life::instance().useLife();
    Upload();
    EXPECT_THAT(Stored(&backend::Records::ReceiptsOf), SizeIs(1));
    const backend::Mirror mirror = game.server().service().Inspect(
        [](backend::Records& records) { return records.MirrorOf(TresslyLib::GetUniqueId()); });
    EXPECT_EQ(mirror.values.at("WIN_CNT"), "12");
    EXPECT_EQ(mirror.pictures.at("b_4"), 1);
}

TEST_F(RealServer, AnswersOverHttpsWithATrustedCertificate) {
    const TempFolder folder;
    const std::filesystem::path certificate = folder.path() / "server.pem";
    WriteCertificate(certificate);
    // One path for both, since WriteCertificate puts the certificate and the key into the same
    // file.
    const backend::Server secure(
        {.home = folder.path(), .certificate = certificate, .key = certificate, .durable = false});
    // Set before the relaunch, so that the new run starts with it. The certificate is self-signed
    // and therefore serves as its own authority.
    game.device.options.caFile = certificate;
    game.Relaunch(secure.url());
    Play();
    Upload();
    // The purchase from Play is dropped only after an upload that succeeded, so an empty list
    // shows that the server took it.
    EXPECT_THAT(PurchaseResult::instance().purchaseResultInfos(), IsEmpty());
}

// What is added after a request has gone out must not be cleared together with what that request
// carried.
TEST_F(RealServer, KeepsWhatIsAddedWhileAnExchangeIsUnderWay) {
    Play();
    // The same picture is won once before the exchanges and once during them, so its count has to
    // end at 2, with only the second win left to report.
    WinPicture("a_1");
    BugReporter::instance().AddLog("early");
    Node& host = game.root().AddChild("Host");
    RoutineHandle boot;
    RoutineHandle upload;
    // The back end is held until both exchanges are under way, so that neither can end before the other begins.
    game.server().service().Inspect([&](backend::Records&) {
        boot = game.StartRoutine(host.Add<ConnectionBoot>().Connect());
        upload = game.StartRoutine(ConnectionSnedGameData::Run(host));
        // From here on, both exchanges have started, so these three additions belong to the next
        // request.
        WinPicture("a_1");
        PurchaseResult::instance().Add({.resultCode = "Cancel"});
        BugReporter::instance().AddLog("late");
    });
    // Waits outside Inspect, since the back end cannot answer while it is held.
    game.RunUntil([&] { return !boot.isRunning() && !upload.isRunning(); });

    // What is left has to come from the saved files, not from memory.
    game.Relaunch();
    RequestLines left;
    PlayLogManager::instance().SetRequest(left);
    PurchaseResult::instance().SetRequest(left);
    CollectionManager::instance().SetRequest(left);
    UserInfoServer::instance().CreateChangedData();
    UserInfoServer::instance().SetRequest(left);
    // Only the late additions remain: one log line, the cancelled purchase, and a_1 with its new
    // count. The picture b_4 and the purchase from Play went out with the exchanges.
    EXPECT_THAT(left, ElementsAre("@PLAY_LOG,1", EndsWith("ADD_ITEM,a_1,2"), "@RECEIPT,Cancel,", "", "",
                                  "@COLLECTION,1", "a_1:2,", "@GAMEDATA,1", HasSubstr("POINT_TOTAL")));
    EXPECT_EQ(BugReporter::instance().logBuffer(), "Log:late\nver3.1.0\n");
}

class ScriptedReply : public testing::Test {
protected:
    // The reply becomes the answer for all paths and stays until the next call replaces it.
    ConnectionBoot& Boot(const std::string& reply) {
        server.SetAnswer({.body = reply});
        return game.RunExchange<ConnectionBoot>();
    }

    // The last request without its opening lines.
    std::string Sent() {
        // Needs at least one request received, with two or more lines in its form field.
        const std::vector<std::string> lines = Text::Split(server.received().back().lines, '\n');
        return Text::Join(std::span(lines).subspan(2), "\n");
    }

    // Declared before the game, which needs its address. Members are destroyed in reverse order,
    // so the server also outlives the game.
    ScriptedServer server;
    ScreenlessGame game{{.serverUrl = server.url()}};
};

TEST_F(ScriptedReply, UploadsOnlyChangesAndNoForgedLines) {
    game.RunExchange<ConnectionSnedGameData>();
    // A player without changes causes no request at all.
    EXPECT_THAT(server.received(), IsEmpty());

    // In a request, a line that starts with @ is a command, so a line break inside a value could
    // add one. The break is removed and the text after it stays on the line as part of the name.
    UserName::namePrefs.SetValue("名,前\n@INHERIT_CREATE");
    SyncHooks::instance().rankingPlayer = [] { return SyncHooks::RankingPlayer{"id", "a\r\nb"}; };
    PurchaseResult::instance().Add({.resultCode = "Success", .productId = "x,y", .receipt = "r\n@EOF"});
    game.RunExchange<ConnectionSnedGameData>();
    // The line break goes from each value: "a\r\nb" becomes "ab" and "r\n@EOF" becomes "r@EOF".
    // The comma in the user name may stay, but a product id with a comma is left out. The 3 counts
    // the data lines below it.
    EXPECT_EQ(Sent(),
              "@GAMEDATA,3\nUSER_NAME,名,前@INHERIT_CREATE\nRANKING_ID,id\nRANKING_NAME,ab\n@RECEIPT,Success,\nr@"
              "EOF\n\n@EOF");

    BugReporter::instance().AddLog("x\n@COLLECTION_RESTORE");
    Boot("@EOF");
    // An error report keeps its line breaks, but a space is put in front of the @, so the line no
    // longer begins with it.
    EXPECT_EQ(Sent(), "@GET_ITEM\n@ERROR_REPORT,Log:x\n @COLLECTION_RESTORE\nver3.1.0\n\n@EOF");
}

TEST_F(ScriptedReply, IgnoresWhatFollowsAHigherVersion) {
    EXPECT_FALSE(Boot("@VERSION,3.1").needVersionup());
    Life::instance().useLife();
    EXPECT_TRUE(Boot("@SWITCH,1\nkey,TRUE\n@VERSION,3.1.0.0\n@HEART,5\n@SET_WIN,9").needVersionup());
    // The lines after the version are ignored: the hearts stay at 4 after the one used, not 5, and
    // the streak stays 0. The switch came before it and is applied.
    EXPECT_THAT(Belongings(), testing::AllOf(HasSubstr("hearts 4/5+0"), HasSubstr("streak 0")));
    EXPECT_TRUE(ServerSwitch::instance().GetBool("key"));
    EXPECT_THAT(PlayLogManager::instance().log(), IsEmpty());
}

TEST_F(ScriptedReply, CutsNewsLongerThanAMessageWindowLaysOutAndSaysSoOnce) {
    std::vector<std::string> warnings;
    const Log::Listener listener([&](LogType type, std::string_view message) {
        if (type == LogType::Warning) warnings.emplace_back(message);
    });
    std::string news;
    // Each character takes three bytes in UTF-8, so a limit counted in bytes would differ from one
    // counted in characters.
    for (int i = 0; i < 100'000; ++i) news += "知";
    Boot("@INFO,2\n謹賀\n新年\n@NOTIFY,1\n" + news);

    const std::vector<std::string>& messages = TitleMessages::instance().serverMessages;
    ASSERT_THAT(messages, SizeIs(2));
    EXPECT_EQ(messages[0], "謹賀\n新年\n");
    // The limit includes the ellipsis and the final line break, so two characters fewer of the
    // news itself remain.
    EXPECT_EQ(Text::ToCodePoints(messages[1]).size(), TextBlock::maxCharacters);
    // Without its ending, the message has to be an exact beginning of the news.
    EXPECT_TRUE(news.starts_with(messages[1].substr(0, messages[1].size() - std::string_view("…\n").size())));
    EXPECT_TRUE(messages[1].ends_with("…\n"));
    EXPECT_THAT(warnings, ElementsAre(HasSubstr("100000 characters")));
}

TEST_F(ScriptedReply, KeepsTheWindowsUnlessASoundBlockReplacesThem) {
    Boot("@LIMITED,2\n2b,2026-01-01,2026-01-02\n2e,2026-01-01,2026-01-02");
    // A count of 0 leaves the two windows as they are.
    Boot("@LIMITED,0");
    // The date cannot be read, so the block logs one error and the earlier windows stay.
    Boot("@LIMITED,1\n2g,2026-01-01,never");
    EXPECT_THAT(game.TakeErrors(), SizeIs(1));
    EXPECT_THAT(LimitedTimes::instance().times, SizeIs(2));
    // A sound block replaces the whole set and is not merged into it: one window remains, not
    // three.
    Boot("@LIMITED,1\n2g,2026-01-01,2026-01-02");
    EXPECT_THAT(LimitedTimes::instance().times, SizeIs(1));
}

TEST_F(ScriptedReply, RestoresWhatIsSoundAndNeverShrinksTheCaseOrTheStreak) {
    Play();
    const std::string before = Belongings();
    // A case of 5 is below the present 6 and a streak of 3 below 12, so both are ignored. Two of
    // these lines log errors, and none changes the belongings. The last number is the largest that
    // a signed 32-bit integer holds.
    Boot("@SET_RULE,ATYL\n@SET_CONFIG,ATIA\n@SET_HOLDER,5\n@SET_WIN,3\n@SET_CLCT,gone_1,1\n@SET_NPC,2147483647");
    EXPECT_THAT(game.TakeErrors(), SizeIs(2));
    EXPECT_EQ(Belongings(), before);
    EXPECT_EQ(NpcManager::instance().GetNpcIdLvMin(), 44);

    Boot("@SET_HEART_FREE,2,2026-01-01 04:05:00\n@SET_HEART_PAID,20");
    // Shows that the restored hearts and the time of the next one were saved.
    game.Relaunch();
    EXPECT_THAT(Belongings(), HasSubstr("hearts 2/6+20 next 2026-01-01 04:05:00"));
    Boot("@SET_HEART_PAID,7");
    // With no line for the free hearts they become 0, though they were 2 before.
    EXPECT_THAT(Belongings(), HasSubstr("hearts 0/6+7")) << "one line sets both stocks";
}

}  // namespace
}  // namespace gorvex::test
