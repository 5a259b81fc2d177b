/*
 * Tests a store of player records against a real SQLite file in a temporary folder, with limits so
 * small that a few bytes reach them. The tests open the store through a fixture, add records until
 * a limit bites and check what was kept, so the results hang on the order of the calls within a
 * test. Some open a second connection to the same file, to alter it behind the store or to compare
 * the running totals with a fresh count. A derived fixture starts from a database of an earlier
 * schema and checks its migration.
 */
#include "backend/records.h"

#include <functional>

#include "backend/counted_tables.h"
#include "backend/schema.h"

#include "backend_fixture.h"

namespace gorvex::backend {
namespace {

using testing::Contains;
using testing::ElementsAre;
using testing::Not;
using testing::SizeIs;

// The byte sums in these tests count the receipt text alone. If the product id counted too,
// "heart5" would add 6 bytes to each receipt, and a text of 10 bytes could not fit into a player's
// 10.
Receipt ReceiptOf(const std::string& text) {
    return {.resultCode = "Success", .productId = "heart5", .receipt = text};
}

class StoredRecords : public testing::Test {
protected:
    // Builds the store from the limits as they stand at the call, so a test changes them first. A
    // second call destroys the open store before it constructs the next one on the same file, so a
    // reference from the earlier call should not be used any more.
    Records& Open() { return records.emplace(folder.path() / "records.sqlite", false, limits); }

    // Needs an open store: records is empty before Open and after a reset, and dereferencing it
    // then is undefined.
    size_t ReceiptCount(std::string_view user) { return records->ReceiptsOf(user).size(); }

    test::TempFolder folder;
    // Members that are not named here, such as players, keep their defaults. The limits for all
    // players are low enough to be broken by players who each keep to their own: receipts of 10
    // and 7 bytes are allowed singly, but together exceed 16.
    StorageLimits limits = {.playLogBytesPerPlayer = 10,
                            .errorReportBytesPerPlayer = 8,
                            .logBytes = 30,
                            .receiptsPerPlayer = 3,
                            .receiptBytesPerPlayer = 10,
                            .receiptBytes = 16,
                            .valuesPerPlayer = 2,
                            .picturesPerPlayer = 2,
                            .mirrorBytes = 20,
                            .adCounters = 2};
    // Declared after folder and so destroyed before it, which closes the database while its folder
    // is still there.
    std::optional<Records> records;
};

TEST_F(StoredRecords, KeepTheFirstReceiptsOfAPlayerAndOfAllThatFit) {
    Records& stored = Open();
    // The repeated "1" takes no place, so "2" and "3" still fit and "4" is refused as the fourth.
    stored.AddReceipts("ann", {ReceiptOf("1"), ReceiptOf("1"), ReceiptOf("2"), ReceiptOf("3"), ReceiptOf("4")});
    EXPECT_THAT(stored.ReceiptsOf("ann"), SizeIs(3)) << "one sent twice counts once";
    // 6 bytes fit and 6 + 5 = 11 do not. At a limit the new receipt is refused, whereas a play log
    // drops its oldest lines.
    stored.AddReceipts("bob", {ReceiptOf("123456"), ReceiptOf("12345")});
    EXPECT_THAT(stored.ReceiptsOf("bob"), ElementsAre(testing::Field(&Receipt::receipt, "123456")))
        << "the player's bytes";
    // A refused receipt does not end the call: the next one is still tried, and 3 + 6 + 2 = 11 is
    // within 16.
    stored.AddReceipts("cat", {ReceiptOf("12345678"), ReceiptOf("12")});
    EXPECT_THAT(stored.ReceiptsOf("cat"), ElementsAre(testing::Field(&Receipt::receipt, "12")))
        << "the bytes of all players: 3 + 6 + 8 > 16";
}

TEST_F(StoredRecords, KeepTheNewestLogOfAPlayerThatFits) {
    Records& stored = Open();
    stored.AddPlayLog("ann", {"aaaa", "bbbb"});
    // Lines are weighed one by one. "cccc" would make 12 bytes and pushes out "aaaa"; the line of
    // 11 bytes can never fit and must push out nothing; "dd" then fills the 10 bytes exactly.
    stored.AddPlayLog("ann", {"cccc", "elevenbytes", "dd"});
    EXPECT_THAT(stored.PlayLogOf("ann"), ElementsAre("bbbb", "cccc", "dd"))
        << "a line beyond the player's bytes is refused";
    stored.AddErrorReport("ann", "first");
    // 5 + 6 = 11 bytes exceed the 8 for reports, so the older one goes. Reports have their own
    // limit per player but share logBytes with the play logs.
    stored.AddErrorReport("ann", "second");
    EXPECT_THAT(stored.ErrorReportsOf("ann"), ElementsAre("second"));

    stored.AddPlayLog("bob", {"1234567890"});
    // At the limit of all players bob's log is not trimmed to make room for cat's. "12345" is
    // refused, and "4" fits with 27 bytes of 30.
    stored.AddPlayLog("cat", {"12345", "4"});
    EXPECT_THAT(stored.PlayLogOf("bob"), ElementsAre("1234567890"));
    EXPECT_THAT(stored.PlayLogOf("cat"), ElementsAre("4")) << "the bytes of all players: 10 + 6 + 10 + 5 > 30";
}

TEST_F(StoredRecords, KeepNewUserDataAndPicturesOnlyWithinTheLimits) {
    Records& stored = Open();
    stored.UpdateMirror("ann", Install::Current,
                        {.values = {{"A", "1"}, {"B", "2"}, {"C", "3"}}, .pictures = {{"p", 1}, {"q", 1}, {"r", 1}}});
    // An update merges into what is stored: B and q are not named and stay. A is changed in place,
    // while D would be a third key where two are allowed.
    stored.UpdateMirror("ann", Install::Current, {.values = {{"A", "9"}, {"D", "4"}}, .pictures = {{"p", 5}}});
    const Mirror ann = stored.MirrorOf("ann");
    EXPECT_THAT(ann.values, ElementsAre(testing::Pair("A", "9"), testing::Pair("B", "2")))
        << "a key beyond the player's is refused, a change to one that it has is kept";
    EXPECT_THAT(ann.pictures, ElementsAre(testing::Pair("p", 5), testing::Pair("q", 1)));

    // 6 bytes of ann's, then 11 of bob's; 4 more of cat's would be beyond the 20 of all players.
    stored.UpdateMirror("bob", Install::Earlier, {.values = {{"X", "1234567890"}}});
    {
        const Transaction undone = stored.Begin();
        // The transaction ends with the block and without a commit, so this clearing is rolled
        // back and bob's 11 bytes count again.
        stored.ClearMirror("bob", Install::Earlier);
    }
    stored.UpdateMirror("cat", Install::Current, {.values = {{"Y", "123"}}});
    EXPECT_TRUE(stored.MirrorOf("cat").values.empty()) << "a clearing taken back frees nothing";
    // This clearing stands: the total falls from 17 bytes to 6, and cat's 4 fit.
    stored.ClearMirror("bob", Install::Earlier);
    stored.UpdateMirror("cat", Install::Current, {.values = {{"Y", "123"}}});
    EXPECT_THAT(stored.MirrorOf("cat").values, ElementsAre(testing::Pair("Y", "123")));
}

TEST_F(StoredRecords, CountAdResultsOfNoMoreNetworksThanFit) {
    Records& stored = Open();
    EXPECT_TRUE(stored.CountAdResult("banner", "a", 1));
    // The same "a" under another first argument is a counter of its own and takes the second and
    // last place.
    EXPECT_TRUE(stored.CountAdResult("movie", "a", 1));
    EXPECT_FALSE(stored.CountAdResult("banner", "b", 1));
    EXPECT_TRUE(stored.CountAdResult("banner", "a", 1)) << "a count that is kept goes on";
    EXPECT_EQ(stored.AdResultCount("banner", "a", 1), 2);
    EXPECT_EQ(stored.AdResultCount("banner", "b", 1), 0);
}

// The database counts what it holds, so a change that is taken back takes its count back, and a database from before
// the counts is counted when it is opened.
TEST_F(StoredRecords, CountWhatTheDatabaseReallyHolds) {
    {
        Records& stored = Open();
        // Rolled back at the end of the block. If its 10 bytes still counted, the same receipt
        // would bring ann to 20 of 10 below and be refused.
        const Transaction undone = stored.Begin();
        stored.AddReceipts("ann", {ReceiptOf("1234567890")});
    }
    records->AddReceipts("ann", {ReceiptOf("1234567890")});
    EXPECT_EQ(ReceiptCount("ann"), 1);
    // Closes the store before another connection drops a table that it uses.
    records.reset();

    {
        Database database(folder.path() / "records.sqlite");
        // The next opening has to rebuild the totals from the stored receipt. With ann at 10 of 10
        // bytes, one more byte is refused, and bob's 7 would make 17 of the 16 for all players.
        database.RunScript("DROP TABLE totals");
    }
    Records& reopened = Open();
    reopened.AddReceipts("ann", {ReceiptOf("1")});
    EXPECT_EQ(ReceiptCount("ann"), 1) << "the player's bytes were counted again";
    reopened.AddReceipts("bob", {ReceiptOf("1234567")});
    EXPECT_EQ(ReceiptCount("bob"), 0) << "and those of all players";
}

// The totals as the triggers keep them, and as counting every table again finds them.
std::pair<std::vector<Database::Row>, std::vector<Database::Row>> KeptAndCounted(const std::filesystem::path& file) {
    Database database(file);
    // Never committed, so the recount is rolled back and the file keeps the totals that the
    // triggers made. Being declared after database, it ends before the connection closes.
    const Transaction undone(database);
    // Sorted by owner and kind, so that two readings can be compared row by row.
    const auto totals = [&] { return database.Run("SELECT owner, kind, entries, bytes FROM totals ORDER BY 1, 2"); };
    std::vector<Database::Row> kept = totals();
    database.RunGenerated(RecountSql());
    return {std::move(kept), totals()};
}

TEST_F(StoredRecords, KeepTheirTotalsThroughEveryKindOfChange) {
    Records& stored = Open();
    // The changes run in this order on one store and build on each other. "three" and "four" push
    // out "one" and "two" to stay within 10 bytes, and the receipt sent again must find its first
    // copy in place.
    const std::vector<std::pair<const char*, std::function<void()>>> changes = {
        {"a visit", [&] { stored.NoteVisit("ann", "3.1.0", "2026-01-01 00:00:00"); }},
        {"another id", [&] { stored.NoteOtherIds("ann", "old-ann", "device"); }},
        {"user data", [&] { stored.UpdateMirror("ann", Install::Current, {.values = {{"A", "1"}}}); }},
        {"changed user data", [&] { stored.UpdateMirror("ann", Install::Current, {.values = {{"A", "12345"}}}); }},
        {"pictures", [&] { stored.UpdateMirror("ann", Install::Earlier, {.pictures = {{"p", 1}, {"q", 2}}}); }},
        {"changed copies", [&] { stored.UpdateMirror("ann", Install::Earlier, {.pictures = {{"p", 1000}}}); }},
        {"a cleared mirror", [&] { stored.ClearMirror("ann", Install::Earlier); }},
        {"log lines", [&] { stored.AddPlayLog("bob", {"one", "two"}); }},
        {"log lines trimmed", [&] { stored.AddPlayLog("bob", {"three", "four"}); }},
        {"receipts", [&] { stored.AddReceipts("bob", {ReceiptOf("1"), ReceiptOf("22")}); }},
        {"a receipt sent again", [&] { stored.AddReceipts("bob", {ReceiptOf("1")}); }},
        {"advert counts", [&] { stored.CountAdResult("banner", "net", 1), stored.CountAdResult("banner", "net", 1); }},
    };
    for (const auto& [name, change] : changes) {
        change();
        // Comparing after each change names the one that upset a total, and a later change cannot
        // even the error out.
        const auto [kept, counted] = KeptAndCounted(folder.path() / "records.sqlite");
        EXPECT_EQ(kept, counted) << "after " << name;
    }
}

TEST_F(StoredRecords, RefuseToReadAKindOfTotalThatIsGoneAsNothing) {
    Records& stored = Open();
    stored.AddPlayLog("ann", {"one"});
    {
        Database database(folder.path() / "records.sqlite");
        database.RunScript("DELETE FROM totals WHERE kind = 'logs'");
    }
    // A missing row has to be an error and not a zero, and the line must not be stored when the
    // error is thrown.
    EXPECT_THROW(stored.AddPlayLog("ann", {"two"}), std::logic_error) << "it would let every log in";
    EXPECT_THAT(stored.PlayLogOf("ann"), ElementsAre("one"));
}

TEST_F(StoredRecords, RefuseAChangeBeyondTheDiskLimitWholeAndTakeTheNextThatFits) {
    limits = {};
    Records& stored = Open();
    stored.AddPlayLog("ann", {"kept"});
    stored.LimitDisk(int64_t{128} << 10);
    // Each player gets 12,000 bytes, so the lines alone pass the limit of 131,072 bytes with the
    // eleventh player at the latest, well before the loop ends. By then p0 has been written, which
    // makes it a fair witness of the rollback.
    const std::vector<std::string> lines(2, std::string(6000, 'x'));
    EXPECT_THROW(
        {
            const Transaction refused = stored.Begin();
            for (int store = 0; store < 64; ++store) stored.AddPlayLog(fmt::format("p{}", store), lines);
        },
        DatabaseFull);
    EXPECT_THAT(stored.PlayLogOf("p0"), testing::IsEmpty()) << "the whole transaction is taken back";
    stored.AddPlayLog("ann", {"next"});
    EXPECT_THAT(stored.PlayLogOf("ann"), ElementsAre("kept", "next"));
    const auto [kept, counted] = KeptAndCounted(folder.path() / "records.sqlite");
    EXPECT_EQ(kept, counted);
}

TEST_F(StoredRecords, MakeRoomForNoPlayerBeyondTheirCapOrNearTheDiskLimit) {
    limits = {.players = 2};
    Records& stored = Open();
    const auto visit = [&](std::string_view user) { stored.NoteVisit(user, "3.1.0", "2026-01-01 00:00:00"); };
    EXPECT_EQ(stored.RoomForNewPlayer(), Records::Room::Enough) << "no limit set on the disk yet";
    visit("ann");
    visit("ann");
    EXPECT_EQ(stored.RoomForNewPlayer(), Records::Room::Enough) << "a player counts once";
    visit("bob");
    EXPECT_EQ(stored.RoomForNewPlayer(), Records::Room::TooManyPlayers);

    limits = {};
    // Opens the same file with the default cap; ann and bob are still in it.
    Records& roomy = Open();
    roomy.LimitDisk(int64_t{1} << 20);
    EXPECT_EQ(roomy.RoomForNewPlayer(), Records::Room::Enough);
    const int64_t occupied = Database(folder.path() / "records.sqlite").OccupiedBytes();
    // Leaves a sixteenth of the occupied size free, which is about 1/17 of the limit. With 160 KiB
    // in use the limit is 170 KiB and 10 KiB are free, where an eighth would be 21.25 KiB.
    roomy.LimitDisk(occupied + occupied / 16);
    EXPECT_EQ(roomy.RoomForNewPlayer(), Records::Room::DiskNearlyFull) << "within the last eighth";
}

class EarlierRecords : public StoredRecords {
protected:
    // The base fixture and file are initialised before this body runs, so the folder exists. Tests
    // work on a copy, because opening it migrates it.
    EarlierRecords() {
        std::filesystem::copy_file(std::filesystem::path(GORVEX_BACKEND_FIXTURES) / "first_schema.sqlite", file);
    }

    std::filesystem::path file = folder.path() / "records.sqlite";
};

// The fixture was stored through HTTP by the release before the schema had a version: ann started twice, so her
// first install's mirror is set aside; she bought twice, bob once; bob asked for a transfer code; one advert result.
TEST_F(EarlierRecords, AreMigratedWithEveryRecordAndTheirTotals) {
    // The first opening migrates the file and the second finds it migrated, and both must show the
    // same records and totals. The file holds more than the limits of the fixture allow, 168 bytes
    // of logs against 30, so opening must not trim it.
    for (int opening = 0; opening < 2; ++opening) {
        Records& stored = Open();
        EXPECT_THAT(stored.MirrorOf("ann").values, ElementsAre(testing::Pair("WIN_CNT", "1")));
        EXPECT_THAT(stored.MirrorOf("ann", Install::Earlier).values, SizeIs(3));
        EXPECT_THAT(stored.MirrorOf("ann", Install::Earlier).pictures,
                    ElementsAre(testing::Pair("a_1", 1), testing::Pair("a_2", 3)));
        EXPECT_THAT(stored.MirrorOf("bob").pictures, ElementsAre(testing::Pair("a_1", 2)));
        EXPECT_THAT(stored.PlayLogOf("ann"), SizeIs(4));
        EXPECT_THAT(stored.ErrorReportsOf("ann"), ElementsAre("boom\nat line 3"));
        EXPECT_THAT(stored.ReceiptsOf("ann"), SizeIs(2));
        EXPECT_THAT(stored.ReceiptsOf("bob"), ElementsAre(testing::Field(&Receipt::detail, "bob detail")));
        EXPECT_TRUE(stored.LatestCodeOf("bob").has_value());
        EXPECT_EQ(stored.AdResultCount("banner", "admob", 1), 1);
        EXPECT_TRUE(stored.IsKnown("bob"));
        // Closes the store, so that the next round really opens the file again.
        records.reset();

        const auto [kept, counted] = KeptAndCounted(file);
        EXPECT_EQ(kept, counted);
        // A row is owner, kind, entries and bytes, all as text. The 7 mirror entries are ann's one
        // current value, her 3 earlier values and 2 earlier pictures, and bob's one picture.
        EXPECT_THAT(kept, testing::IsSupersetOf<Database::Row>({{"", "mirrors", "7", "55"},
                                                                {"", "logs", "6", "168"},
                                                                {"", "receipts", "3", "131"},
                                                                {"ann", "receipts", "2", "84"},
                                                                {"", "users", "2", "6"},
                                                                {"", "ad_results", "1", "0"}}))
            << "as the earlier release counted them, and the players too";
        Database database(file);
        EXPECT_EQ(database.Column("PRAGMA user_version", {}),
                  std::vector<std::string>{std::to_string(SchemaVersion())});
        EXPECT_THAT(database.Column("SELECT name FROM sqlite_schema WHERE type = 'trigger'", {}),
                    testing::AllOf(Contains("users_added"), Not(Contains("value_added"))));
    }
    Records& stored = Open();
    stored.UpdateMirror("bob", Install::Current, {.values = {{"A", "1234"}}});
    const auto [kept, counted] = KeptAndCounted(file);
    EXPECT_EQ(kept, counted) << "the new triggers count";
}

TEST_F(EarlierRecords, OfALaterReleaseAreLeftAsTheyAre) {
    {
        Database database(file);
        database.RunScript("PRAGMA user_version = 99");
    }
    // Read after the block has closed its connection, so that the changed version number is part
    // of the bytes compared.
    const std::string bytes = Files::ReadText(file);
    // 99 must stay above SchemaVersion() for this test to mean anything. The version has to be
    // checked before anything is written, or the bytes would differ.
    EXPECT_THAT([&] { Open(); }, testing::ThrowsMessage<std::runtime_error>(testing::HasSubstr("later release")));
    EXPECT_EQ(Files::ReadText(file), bytes);
}

}  // namespace
}  // namespace gorvex::backend
