/*
 * Whole requests are played against a Service inside the process, and the lines of its replies are
 * checked. Exchange wraps the lines of a user in the opening and closing lines that a request
 * needs, and what one exchange uploads is there for later ones of the same test. The operator's
 * settings are written to a file between exchanges and show in the next reply. The tests cover
 * restores, transfer codes, the reading of requests, gifts, settings and the limited sets.
 */
#include <random>

#include "backend_fixture.h"

namespace gorvex::backend {
namespace {

using testing::AllOf;
using testing::Contains;
using testing::ElementsAre;
using testing::IsSupersetOf;
using testing::Not;
using testing::StartsWith;

constexpr std::string_view BOOT = "@GET_ITEM\n";
// The log line is that of an app which found no saved state, so the tests send this where a fresh
// install starts.
constexpr std::string_view FIRST_BOOT = "@GET_ITEM\n@PLAY_LOG,1\n01-01 12:00:00 INIT,prefs version not found\n";
constexpr std::string_view RESTORE = "@COLLECTION_RESTORE\n";
// The number after a command says how much belongs to it: nine lines of game data, then two
// entries on one collection line. A wrong count makes the whole request malformed, so change both
// together.
constexpr std::string_view PROGRESS =
    "@GAMEDATA,9\nUSER_NAME,王様,一世\nRULE,AAEC\nHEART_CASE,7\nHEART_NUM_FREE,2\nHEART_NUM_PAID,20\n"
    "HEART_DATE,2026-1-1 3:9:5\nWIN_CNT,4\nCONFIG,AwQF\nNPC_ID,12\n@COLLECTION,2\na_1:3,2b_9:1,\n";

// What PROGRESS must come back as: HEART_CASE returns as @SET_HOLDER, and the date 2026-1-1 3:9:5
// is padded to full width. The checks look for these lines among others, in any order.
const Lines RESTORED = {"@SET_HEART_FREE,2,2026-01-01 03:09:05",
                        "@SET_HEART_PAID,20",
                        "@SET_HOLDER,7",
                        "@SET_WIN,4",
                        "@SET_NPC,12",
                        "@SET_RULE,AAEC",
                        "@SET_CONFIG,AwQF",
                        "@SET_CLCT,a_1,3",
                        "@SET_CLCT,2b_9,1"};

class GameServer : public BackendTest {
protected:
    // The first two lines of a reply are the time and the ban, so the answer to the command is the
    // third, with the code after its comma.
    std::string CodeOf(std::string_view user) { return Text::Split(Exchange(user, "@INHERIT_CREATE\n")[2], ',')[1]; }

    Lines Load(std::string_view user, std::string_view code) {
        return Exchange(user, fmt::format("@COLLECTION_LOAD,{},YOU\n", code));
    }

    // A set's line is known by having three fields, name, start and end. Other lines with three
    // fields, such as @ADD_CLCT of a gift, would be read as dates, so use this only where no gifts
    // are due. The end does not belong to the window, so two windows that meet are not both open.
    Lines OpenSets() {
        const DateTime japanNow = now.AddHours(9);
        Lines open;
        for (const std::string& line : Exchange("ann", BOOT)) {
            const Lines fields = Text::Split(line, ',');
            if (fields.size() != 3) continue;
            if (DateTime::Parse(fields[1]) <= japanNow && japanNow < DateTime::Parse(fields[2])) {
                open.push_back(fields[0]);
            }
        }
        return open;
    }
};

TEST_F(GameServer, RestoresWhatWasUploadedAcrossARestart) {
    EXPECT_THAT(Exchange("ann", RESTORE), Contains("@COLLECTION_RESTORE,2"));
    // An upload gets no line of its own in the reply, so the full list is compared here.
    EXPECT_THAT(Exchange("ann", PROGRESS), ElementsAre("@NOWDATE,2026-01-01 03:00:00", "@BAN,0", "@EOF"));
    Restart();
    EXPECT_THAT(Exchange("ann", RESTORE), AllOf(Contains("@COLLECTION_RESTORE,1"), IsSupersetOf(RESTORED)));
    EXPECT_THAT(Exchange("bob", RESTORE), Contains("@COLLECTION_RESTORE,2"));
}

// The stock that was not sent still gets its line, with the date 0001-01-01 as none was uploaded.
TEST_F(GameServer, ARestoreHoldsBothHeartLinesWhenOnlyOneStockWasSent) {
    Exchange("ann", "@GAMEDATA,1\nHEART_NUM_PAID,5\n");
    EXPECT_THAT(Exchange("ann", RESTORE), IsSupersetOf({"@SET_HEART_FREE,5,0001-01-01 00:00:00", "@SET_HEART_PAID,5"}));
}

// After a reinstall the game uploads small numbers, which must not wipe out the older ones. The
// restore brings both together: 20 and 5 paid hearts make 25, while the wins stay at 4, not 5, and
// a_1 stays at 3.
TEST_F(GameServer, PlayAfterReinstallsDoesNotSpoilTheRestore) {
    Exchange("ann", PROGRESS);
    EXPECT_THAT(Exchange("ann", FIRST_BOOT), Not(Contains(StartsWith("@SET_"))));
    Exchange("ann", FIRST_BOOT);
    Exchange("ann", "@GAMEDATA,3\nHEART_NUM_PAID,5\nWIN_CNT,1\nNPC_ID,1\n@COLLECTION,2\na_1:1,a_2:1,\n");
    EXPECT_THAT(Load("bob", CodeOf("ann")), IsSupersetOf({"@SET_NPC,1", "@SET_CLCT,a_1,3"}))
        << "a transfer carries the game as it is played now";

    const auto isWhole =
        IsSupersetOf({"@SET_HEART_PAID,25", "@SET_WIN,4", "@SET_NPC,12", "@SET_CLCT,a_1,3", "@SET_CLCT,a_2,1"});
    EXPECT_THAT(Exchange("ann", RESTORE), isWhole);
    EXPECT_THAT(Exchange("ann", RESTORE), isWhole) << "a repeated restore gives no more and no less";

    // Once restored, the game's own numbers count again: zeros replace the 25 hearts and 4 wins
    // and are not added to them.
    Exchange("ann", "@GAMEDATA,2\nHEART_NUM_PAID,0\nWIN_CNT,0\n");
    EXPECT_THAT(Exchange("ann", RESTORE), IsSupersetOf({"@SET_HEART_PAID,0", "@SET_WIN,0"}));
}

// The former id names its successor with @NEWUSERID, and by that link the new id's restore finds
// data it never uploaded.
TEST_F(GameServer, AReinstallFindsTheDataOfItsFormerId) {
    Exchange("older", fmt::format("{}{}@NEWUSERID,device\n", BOOT, PROGRESS));
    Exchange("device", FIRST_BOOT);
    EXPECT_THAT(Exchange("device", RESTORE), IsSupersetOf(RESTORED));
}

// The answers to a load are 1 for data handed over, 2 for an unknown code, 3 for a code already
// used and 4 for the user's own. The first to load holds the code and may repeat the load until
// reporting success; after that even that user gets 3, until the owner resets it.
TEST_F(GameServer, ATransferCodeServesOnce) {
    Exchange("ann", PROGRESS);
    const std::string code = CodeOf("ann");
    EXPECT_EQ(CodeOf("ann"), code);
    EXPECT_NE(CodeOf("bob"), code);
    EXPECT_THAT(Exchange("ann", BOOT), Contains("@INHERIT_CODE," + code));

    EXPECT_THAT(Load("bob", "' OR 1=1 --"), Contains("@COLLECTION_LOAD,2"));
    EXPECT_THAT(Load("ann", code), Contains("@COLLECTION_LOAD,4"));
    // A code typed with a leading space and in small letters is still found.
    EXPECT_THAT(Load("bob", " " + Text::ToLower(code)), AllOf(Contains("@COLLECTION_LOAD,1"), IsSupersetOf(RESTORED)));
    EXPECT_THAT(Load("cat", code), AllOf(Contains("@COLLECTION_LOAD,3"), Not(Contains(StartsWith("@SET_")))));
    EXPECT_THAT(Load("bob", code), Contains("@COLLECTION_LOAD,1")) << "the first reply may have been lost";

    Exchange("bob", "@COLLECTION_LOAD_SUCCESS," + code + "\n");
    EXPECT_THAT(Load("bob", code), Contains("@COLLECTION_LOAD,3"));
    EXPECT_THAT(Exchange("bob", RESTORE), IsSupersetOf(RESTORED));
    // Contains compares the whole line, so this asks for an empty code: a used one is no longer
    // offered.
    EXPECT_THAT(Exchange("ann", BOOT), Contains("@INHERIT_CODE,"));

    Exchange("cat", "@COLLECTION_LOAD_RESET," + code + "\n");
    EXPECT_THAT(Load("cat", code), Contains("@COLLECTION_LOAD,3")) << "only its owner resets a code";
    Exchange("ann", "@COLLECTION_LOAD_RESET," + code + "\n");
    EXPECT_THAT(Load("cat", code), Contains("@COLLECTION_LOAD,1"));
}

TEST_F(GameServer, BlockLinesAreNeverCommands) {
    const std::string user = "../x'); DROP TABLE users; --";
    // The log takes two lines by its count, here "@EOF" and an empty one. Each receipt takes the
    // two lines after it, so "@USERID,bob" is stored as text and does not change the user. The
    // error report runs to the closing @EOF, and " @EOF" with its leading space is part of it.
    const std::string_view lines =
        "@PLAY_LOG,2\n@EOF\n\n@RECEIPT,Success,retry\n@USERID,bob\n\n@RECEIPT,Cancel,\n\nwhy\n"
        "@FUTURE,1\n@ERROR_REPORT,first\n\n @EOF\n";
    Exchange(user, lines);
    service->Inspect([&](Records& records) {
        EXPECT_THAT(records.PlayLogOf(user), ElementsAre("@EOF", ""));
        EXPECT_THAT(records.ErrorReportsOf(user), ElementsAre("first\n\n @EOF"));
    });

    // The same receipt sent again adds no third row.
    Exchange(user, "@RECEIPT,Success,retry\n@USERID,bob\n\n");
    EXPECT_THAT(service->Inspect([&](Records& records) { return records.ReceiptsOf(user); }),
                ElementsAre(testing::FieldsAre("Success", "retry", "@USERID,bob", ""),
                            testing::FieldsAre("Cancel", "", "", "why")));
}

TEST_F(GameServer, AMalformedRequestChangesNothing) {
    // A sound upload stands before the faulty line, so a server that wrote as it read would leave
    // nine wins behind and change the database's bytes.
    const std::string opening = "@APPVER,3.1.0\n@USERID,ann\n@GAMEDATA,1\nWIN_CNT,9\n";
    const std::string forms[] = {
        "",
        "os=1",
        "os=1&request=%4",
        FormOf("@APPVER,3.1.0\n@USERID,\n@EOF"),
        FormOf("@APPVER,3.1.0\n@USERID,a,b\n@EOF"),
        FormOf("@APPVER,3.1.0\n@USERID,a\x7f\n@EOF"),
        FormOf("@APPVER,3.1.0\n@USERID,a\u009b2J\n@EOF"),
        FormOf("@APPVER,3.1.0\n@USERID,a\u2028b\n@EOF"),
        FormOf("@APPVER,3.1.0\n@USERID,a\xc0\xaf\n@EOF"),
        FormOf(opening + "@RECEIPT,Success,heart\u009d0;x\u009c\nreceipt\n\n@EOF"),
        FormOf("@APPVER,three\n@USERID,ann\n@EOF"),
        FormOf("@USERID,ann\n@EOF"),
        FormOf(opening),
        FormOf(opening + "stray\n@EOF"),
        FormOf(opening + "@EOF\nmore"),
        FormOf(opening + "@PLAY_LOG,2\none\n@EOF"),
        FormOf(opening + "@PLAY_LOG,-1\n@EOF"),
        FormOf(opening + "@GAMEDATA,1\nHEART_CASE,99999999999\n@EOF"),
        FormOf(opening + "@GAMEDATA,1\nHEART_DATE,soon\n@EOF"),
        FormOf(opening + "@GAMEDATA,1\nRULE,AA,EC\n@EOF"),
        FormOf(opening + "@COLLECTION,2\na_1:1,\n@EOF"),
        FormOf(opening + "@COLLECTION,1\na_1:1,a_2:1,\n@EOF"),
        FormOf(opening + "@COLLECTION,1\n../a:1,\n@EOF"),
        FormOf(opening + "@GET_ITEM\n@COLLECTION_RESTORE\n@EOF"),
    };
    const std::string before = DatabaseBytes();
    for (const std::string& form : forms) EXPECT_EQ(Post("/gorvex.php", form).status, Status::BadRequest) << form;
    EXPECT_EQ(DatabaseBytes(), before);
}

TEST_F(GameServer, DamagedRequestsAreAnsweredOrRefused) {
    const std::string sound = fmt::format("@APPVER,3.1.0\n@USERID,ann\n{}{}@EOF", FIRST_BOOT, PROGRESS);
    constexpr std::string_view damage = "\n\r,:@-09%\xff";
    // The fixed seed keeps the damage repeatable from run to run.
    std::mt19937 chance(1);
    for (int round = 0; round < 600; ++round) {
        std::string request = sound;
        // Up to three characters are cut out and up to two copies of one from damage put in. The
        // position is below the size, so replace cannot throw.
        request.replace(chance() % request.size(), chance() % 4, chance() % 3, damage[chance() % damage.size()]);
        EXPECT_THAT(Post("/gorvex.php", FormOf(request)).status, testing::AnyOf(Status::Ok, Status::BadRequest));
    }
}

TEST_F(GameServer, GiftsComeOnceAndOnlyToAnAppThatWillStart) {
    constexpr std::string_view gifts = R"("gifts": [
        {"id": "new year", "hearts": 3, "pictures": {"a_1": 2}, "text": "謹賀\n新年"},
        {"id": "sorry", "hearts": 2, "paid_hearts": 1, "heart_cases": 1, "wins": 4, "users": ["ann"]},
        {"id": "later", "hearts": 50, "start": "2026-01-01 12:01"}])";
    const auto hasNoGift = Not(Contains(StartsWith("@HEART")));

    // The doubled braces are fmt's way of writing one, and the shared gifts are set between them.
    // The gifts held back here and from the old version are not used up, as the exchange below
    // still receives them.
    Operate(fmt::format(R"({{{}, "suspended_users": ["ann"]}})", gifts));
    EXPECT_THAT(Exchange("ann", BOOT), AllOf(Contains("@BAN,1"), hasNoGift));
    Operate(fmt::format(R"({{{}, "minimum_version": "3.1.0"}})", gifts));
    EXPECT_THAT(Exchange("ann", BOOT, "3.0.32"), AllOf(Contains("@VERSION,3.1.0"), hasNoGift));

    // Gifts due together are summed: 3 and 2 hearts make 5. The text with a line feed counts as
    // two lines of @INFO.
    EXPECT_THAT(Exchange("ann", BOOT), IsSupersetOf({"@BAN,0", "@HEART,5", "@HEART_PAID,1", "@HOLDER,1", "@ADD_WIN,4",
                                                     "@ADD_CLCT,a_1,2", "@INFO,2", "謹賀", "新年"}));
    EXPECT_THAT(Exchange("ann", BOOT), hasNoGift);
    EXPECT_THAT(Exchange("bob", BOOT), Contains("@HEART,3"));
    // The clock goes from 12:00 to 12:01 in Japan, which starts the last gift. The 50 comes alone
    // because the others were already given.
    now = now.AddMinutes(1);
    EXPECT_THAT(Exchange("ann", BOOT), Contains("@HEART,50"));
}

TEST_F(GameServer, FollowsTheOperatorsFileWhileItIsSound) {
    Operate(R"({"prices": {"retry": 99}, "switches": {"disable_ad": true, "movie_cap_heart": 3},
                "messages": [{"text": "always"}, {"id": "m1", "text": "once"}],
                "heart_event": {"title": "祭", "start": "2026-1-1", "end": "2026-1-2"}})");
    const auto isInForce =
        IsSupersetOf({"@SHOP,5", "retry,99", "heart5,120", "@SWITCH,2", "disable_ad,true", "movie_cap_heart,3",
                      "always", "@HEART_EVENT,祭,2026-01-01 00:00:00,2026-01-02 00:00:00"});
    EXPECT_THAT(Exchange("ann", BOOT), AllOf(isInForce, Contains("once")));

    // Each of these files is turned down as a whole and the last sound settings stay in force. The
    // switch with a line feed in its value would otherwise put a @BAN line of its own into the
    // reply.
    for (const char* unsound :
         {"{", "[]", R"({"prices": {"retry": -1}})", R"({"switches": {"a": "1\n@BAN,1"}})",
          R"({"gifts": [{"hearts": 1}]})", R"({"minimum_version": "4"})", R"({"database_mib": 0})",
          R"({"database_mib": -1})", R"({"database_mib": "1024"})", R"({"database_mib": 1048577})"}) {
        Operate(unsound);
        EXPECT_THAT(Exchange("ann", BOOT), AllOf(isInForce, Not(Contains("once")))) << unsound;
    }
}

TEST_F(GameServer, OneLimitedSetIsOpenUnlessTheOperatorSaysOtherwise) {
    std::set<std::string> seen;
    // Steps of three hours over 15 days make 120 looks. At each one exactly one limited set is
    // open, and both have had a turn by the end; the set a is not limited and does not appear.
    for (int step = 0; step < 24 * 15; step += 3, now = now.AddHours(3)) {
        const Lines open = OpenSets();
        ASSERT_EQ(open.size(), 1U) << now.ToString();
        seen.insert(open.front());
    }
    EXPECT_THAT(seen, ElementsAre("2b", "3d"));

    // The loop has left the clock at 16 January, after the end of 2b's window and inside that of
    // 3d, which has no end.
    Operate(R"({"limited": {"windows": {"2b": {"end": "2026-1-2"}, "3d": {"start": "2026-1-2"}}}})");
    EXPECT_THAT(OpenSets(), ElementsAre("3d"));
    Operate(R"({"limited": {"rotation_days": 0}})");
    EXPECT_THAT(OpenSets(), ElementsAre());
    EXPECT_THAT(Exchange("ann", BOOT), Contains("@LIMITED,1"));
}

}  // namespace
}  // namespace gorvex::backend
