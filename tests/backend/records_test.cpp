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
                            .receiptBytes = 16};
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
