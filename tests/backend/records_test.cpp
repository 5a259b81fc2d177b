#include "backend/records.h"

#include "backend_fixture.h"

namespace gorvex::backend {
namespace {

using testing::ElementsAre;
using testing::SizeIs;

Receipt ReceiptOf(const std::string& text) {
    return {.resultCode = "Success", .productId = "heart5", .receipt = text};
}

class StoredRecords : public testing::Test {
protected:
    Records& Open() { return records.emplace(folder.path() / "records.sqlite", false, limits); }

    size_t ReceiptCount(std::string_view user) { return records->ReceiptsOf(user).size(); }

    test::TempFolder folder;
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
    std::optional<Records> records;
};

TEST_F(StoredRecords, KeepTheFirstReceiptsOfAPlayerAndOfAllThatFit) {
    Records& stored = Open();
    stored.AddReceipts("ann", {ReceiptOf("1"), ReceiptOf("1"), ReceiptOf("2"), ReceiptOf("3"), ReceiptOf("4")});
    EXPECT_THAT(stored.ReceiptsOf("ann"), SizeIs(3)) << "one sent twice counts once";
    stored.AddReceipts("bob", {ReceiptOf("123456"), ReceiptOf("12345")});
    EXPECT_THAT(stored.ReceiptsOf("bob"), ElementsAre(testing::Field(&Receipt::receipt, "123456")))
        << "the player's bytes";
    stored.AddReceipts("cat", {ReceiptOf("12345678"), ReceiptOf("12")});
    EXPECT_THAT(stored.ReceiptsOf("cat"), ElementsAre(testing::Field(&Receipt::receipt, "12")))
        << "the bytes of all players: 3 + 6 + 8 > 16";
}

TEST_F(StoredRecords, KeepTheNewestLogOfAPlayerThatFits) {
    Records& stored = Open();
    stored.AddPlayLog("ann", {"aaaa", "bbbb"});
    stored.AddPlayLog("ann", {"cccc", "elevenbytes", "dd"});
    EXPECT_THAT(stored.PlayLogOf("ann"), ElementsAre("bbbb", "cccc", "dd"))
        << "a line beyond the player's bytes is refused";
    stored.AddErrorReport("ann", "first");
    stored.AddErrorReport("ann", "second");
    EXPECT_THAT(stored.ErrorReportsOf("ann"), ElementsAre("second"));

    stored.AddPlayLog("bob", {"1234567890"});
    stored.AddPlayLog("cat", {"12345", "4"});
    EXPECT_THAT(stored.PlayLogOf("bob"), ElementsAre("1234567890"));
    EXPECT_THAT(stored.PlayLogOf("cat"), ElementsAre("4")) << "the bytes of all players: 10 + 6 + 10 + 5 > 30";
}

TEST_F(StoredRecords, KeepNewUserDataAndPicturesOnlyWithinTheLimits) {
    Records& stored = Open();
    stored.UpdateMirror("ann", Install::Current,
                        {.values = {{"A", "1"}, {"B", "2"}, {"C", "3"}}, .pictures = {{"p", 1}, {"q", 1}, {"r", 1}}});
    stored.UpdateMirror("ann", Install::Current, {.values = {{"A", "9"}, {"D", "4"}}, .pictures = {{"p", 5}}});
    const Mirror ann = stored.MirrorOf("ann");
    EXPECT_THAT(ann.values, ElementsAre(testing::Pair("A", "9"), testing::Pair("B", "2")))
        << "a key beyond the player's is refused, a change to one that it has is kept";
    EXPECT_THAT(ann.pictures, ElementsAre(testing::Pair("p", 5), testing::Pair("q", 1)));

    // 6 bytes of ann's, then 11 of bob's; 4 more of cat's would be beyond the 20 of all players.
    stored.UpdateMirror("bob", Install::Earlier, {.values = {{"X", "1234567890"}}});
    {
        const Transaction undone = stored.Begin();
        stored.ClearMirror("bob", Install::Earlier);
    }
    stored.UpdateMirror("cat", Install::Current, {.values = {{"Y", "123"}}});
    EXPECT_TRUE(stored.MirrorOf("cat").values.empty()) << "a clearing taken back frees nothing";
    stored.ClearMirror("bob", Install::Earlier);
    stored.UpdateMirror("cat", Install::Current, {.values = {{"Y", "123"}}});
    EXPECT_THAT(stored.MirrorOf("cat").values, ElementsAre(testing::Pair("Y", "123")));
}

TEST_F(StoredRecords, CountAdResultsOfNoMoreNetworksThanFit) {
    Records& stored = Open();
    EXPECT_TRUE(stored.CountAdResult("banner", "a", 1));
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
        const Transaction undone = stored.Begin();
        stored.AddReceipts("ann", {ReceiptOf("1234567890")});
    }
    records->AddReceipts("ann", {ReceiptOf("1234567890")});
    EXPECT_EQ(ReceiptCount("ann"), 1);
    records.reset();

    {
        Database database(folder.path() / "records.sqlite");
        database.RunScript("DROP TABLE totals");
    }
    Records& reopened = Open();
    reopened.AddReceipts("ann", {ReceiptOf("1")});
    EXPECT_EQ(ReceiptCount("ann"), 1) << "the player's bytes were counted again";
    reopened.AddReceipts("bob", {ReceiptOf("1234567")});
    EXPECT_EQ(ReceiptCount("bob"), 0) << "and those of all players";
}

}  // namespace
}  // namespace gorvex::backend
