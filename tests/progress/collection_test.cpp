/*
 * Checks which picture sets are open, how the lottery picks from them and what of the collection
 * survives a restart. The fixture sets the conditions by hand: which sets have data and whether a
 * limited set's window is running. Win() both draws and adds, so each draw depends on the ones
 * before it. Expectations after device.Restart() rest on what was saved until then.
 */
#include <gmock/gmock.h>

#include "progress/collection_manager.h"
#include "progress/limited_times.h"
#include "server/server_time.h"
#include "storage/array_util.h"
#include "support/device/old_record.h"
#include "support/device/test_device.h"

namespace gorvex::test {
namespace {

class Collection : public testing::Test {
protected:
    static CollectionManager& album() { return CollectionManager::instance(); }

    static std::string OpenSets() {
        std::string ids;
        for (const auto& set : album().itemSetList) ids += set.isOpen ? std::string(set.id) + " " : "";
        return ids;
    }
    static std::string SetsWithData() {
        std::string ids;
        for (const auto& set : album().itemSetList) ids += set.hasData ? std::string(set.id) + " " : "";
        return ids;
    }

    // Opens the window in memory alone; a test that restarts and still needs it has to save
    // LimitedTimes itself.
    static void OpenWindow(const std::string& setId) {
        const DateTime now = ServerTime::GetTimeNowJP();
        LimitedTimes::instance().times[setId] = {.start = now, .end = now.AddDays(1)};
    }

    // Overwrites the flag of every set, so sets that are not named lose their data.
    static void KeepDataOf(std::set<std::string> setIds) {
        for (auto& set : album().itemSetList) set.hasData = setIds.contains(std::string(set.id));
    }

    // The item is returned after it was added, so its num already includes this win.
    static const CollectionManager::Item& Win() {
        const CollectionManager::Item& item = album().GetItemLottery();
        album().AddItem(item.id);
        return item;
    }

    TestDevice device;
};

// On the first run every bundle counts as present, yet only the open sets are shown, as on every later run.
TEST_F(Collection, OpensSetsAsTheEarlierOnesFill) {
    EXPECT_EQ(SetsWithData(), "");
    EXPECT_TRUE(album().UpdateIsOpen());
    for (const char* id : {"a_1", "a_2", "a_3", "b_1", "b_1", "c_1"}) album().AddItem(id);
    EXPECT_FALSE(album().UpdateIsOpen());
    EXPECT_EQ(OpenSets(), "a b c ");
    EXPECT_EQ(SetsWithData(), OpenSets());

    album().AddItem("c_2");
    album().AddItem("o_1", 1);
    OpenWindow("2b");
    EXPECT_TRUE(album().UpdateIsOpen());
    device.Restart();
    EXPECT_EQ(OpenSets(), "a b c d o 2b ");
    EXPECT_EQ(SetsWithData(), OpenSets());
    // c_2 was added without a second argument and o_1 with one: the first is still marked as new
    // after the restart, the second is not.
    EXPECT_TRUE(album().GetItem("c_2")->isNew);
    EXPECT_FALSE(album().GetItem("o_1")->isNew);
}

TEST_F(Collection, DrawsNoEarlyDuplicatesAndFillsEveryPictureBeforeOverfillingOne) {
    KeepDataOf({"a"});
    for (int draw = 0; draw < 5; ++draw) EXPECT_EQ(Win().num, 1);
    // The first five draws gave five different pictures. After 81 draws none has more than 9, and
    // the next one must reach 10, so the 81 are 9 copies of each of 9 pictures.
    for (int draw = 5; draw < 81; ++draw) EXPECT_LE(Win().num, 9);
    EXPECT_EQ(Win().num, 10);
}

TEST_F(Collection, TakesTheLimitedSetOnceAmongTheFirstFourOfFiveDraws) {
    OpenWindow("2b");
    LimitedTimes::instance().Save();
    album().UpdateIsOpen();
    for (int cycle = 0; cycle < 8; ++cycle) {
        int limited = Win().isLimited() + Win().isLimited();
        // The restart falls in the middle of a cycle, so the place within the five draws, and
        // whether the limited one was given, must be saved.
        device.Restart();
        limited += Win().isLimited() + Win().isLimited();
        EXPECT_EQ(limited, 1);
        EXPECT_FALSE(Win().isLimited());
    }
    // A day later the window has closed, and the draws go back to normal sets.
    device.AdvanceClock(24 * 3600);
    for (int draw = 0; draw < 5; ++draw) EXPECT_FALSE(Win().isLimited());
}

TEST_F(Collection, StillGivesAPrizeWithoutANormalSetOnTheDevice) {
    KeepDataOf({"2b"});
    // The only set with data is limited and its window is closed, so the prize comes from a set
    // without data. Once the window opens, every draw falls to the limited set.
    EXPECT_FALSE(Win().isLimited());
    OpenWindow("2b");
    for (int draw = 0; draw < 5; ++draw) EXPECT_TRUE(Win().isLimited());
}

TEST_F(Collection, ComesOverFromOlderReleasesAndIsSentAgain) {
    // The old record holds the counts by id, then the ids still marked as new. gone_1 is not in
    // today's table and must drop out.
    StoreOldRecord("GxCollection", "0.3", [](BinaryWriter& writer) {
        ArrayUtil::Write(writer, OrderedMap<std::string, int>{{"b_2", 1'000'000}, {"gone_1", 1}, {"a_1", 2}});
        ArrayUtil::Write(writer, std::vector<std::string>{"a_1"});
    });
    // The first access takes the old record over. The restart then shows that it was also saved in
    // the current form.
    album();
    device.Restart();

    RequestLines request;
    album().SetRequest(request);
    EXPECT_THAT(request, testing::ElementsAre("@COLLECTION,2", "a_1:2,b_2:1000000,"));
    EXPECT_TRUE(album().GetItemSet("a")->ExistsNewItem());
    // The LL makes the sum 64 bits wide, as a million copies times a price can exceed an int.
    EXPECT_EQ(album().GetSoushisan(),
              album().GetItem("a_1")->price * 2LL + album().GetItem("b_2")->price * 1'000'000LL);
}

}  // namespace
}  // namespace gorvex::test
