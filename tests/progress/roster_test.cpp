// The opponents, the win streak and the player's own portrait.
#include <gmock/gmock.h>

#include "platform/ui/build.h"
#include "progress/icon_cache.h"
#include "progress/npc_manager.h"
#include "progress/win_count.h"
#include "progress/win_count_manager.h"
#include "server/play_log_manager.h"
#include "storage/array_util.h"
#include "support/device/old_record.h"
#include "support/device/test_device.h"
#include "support/net/scripted_server.h"
#include "support/scene/scene_driver.h"

namespace gorvex::test {
namespace {

class Roster : public testing::Test {
protected:
    static NpcManager& roster() { return NpcManager::instance(); }
    // The ids in seat order, so a test sees who sits where and not just who is present.
    static std::string Ids() {
        return ArrayUtil::ToString(roster().currentNpcs(), [](NpcManager::Npc npc) { return std::to_string(npc->id); });
    }

    TestDevice device;
};

TEST_F(Roster, TableRisesWithoutGapsAndHasEveryPortrait) {
    const std::vector<NpcXls::Data>& rows = roster().npcData().datas;
    for (size_t i = 0; i < rows.size(); ++i) {
        // Ids start at 1 and have no gaps, so a row's id is its index plus one.
        EXPECT_EQ(rows[i].id, i + 1);
        EXPECT_TRUE(rows[i].LoadIcon());
    }
    // Neighbouring rows may share a level; it just must not fall.
    EXPECT_TRUE(std::ranges::is_sorted(rows, {}, &NpcXls::Data::level));
    EXPECT_GT(rows.back().level, 30);
}

TEST_F(Roster, FollowsThePlayersResults) {
    // A result of true replaces the lowest opponent: 1 makes way for 4 in the same seat. A result
    // of false changes nothing at 1,2,3, but later brings 1 back in place of 5, the highest. Going
    // down to two seats keeps 4 and 3 out of 4,2,3,1.
    const std::pair<std::function<void()>, const char*> steps[] = {
        {[] { roster().LoadNpcDatas(3); }, "1,2,3"},
        {[] { EXPECT_FALSE(roster().UpdateNpcData(false).newNpc); }, "1,2,3"},
        {[] { EXPECT_EQ(roster().UpdateNpcData(true).oldNpc->id, 1); }, "4,2,3"},
        {[] { roster().LoadNpcDatas(4); }, "4,2,3,5"},
        {[] { roster().UpdateNpcData(false); }, "4,2,3,1"},
        {[] { roster().LoadNpcDatas(2); }, "4,3"},
        {[] { roster().Delete(); }, ""},
    };
    for (const auto& [change, ids] : steps) {
        change();
        // Restarting after each step means that the ids are read back from the save, not from
        // memory.
        device.Restart();
        EXPECT_EQ(Ids(), ids);
    }
}

TEST_F(Roster, SurvivesIdsBeyondTheTable) {
    // 999 and -1 have no row in the table and are dropped on loading, while the valid 7 stays.
    SaveManager::Save(
        NpcManager::label, [](BinaryWriter& writer) { ArrayUtil::Write(writer, std::vector{7, 999, -1}); }, "1");
    EXPECT_EQ(Ids(), "7");
    roster().SetNpc(47);
    // The opponents come from around the given id but never include it: 48 above 47, then the
    // three below. An id far past the end still gives four that exist.
    EXPECT_EQ(Ids(), "48,46,45,44");
    roster().SetNpc(INT_MAX);
    EXPECT_EQ(Ids(), "47,46,45,44");
}

TEST_F(Roster, IsTakenFromTheSavedMatchOfOlderReleases) {
    StoreOldRecord("Main", "1", [](BinaryWriter& writer) {
        // Writes the numbers, then the given count of true flags. The record has no names, so
        // order and number of the values are all that a reader can go by; one too many would shift
        // everything after it.
        const auto ints = [&](std::initializer_list<int> values, int thenBools = 0) {
            for (const int value : values) writer.Write(value);
            for (int i = 0; i < thenBools; ++i) writer.Write(true);
        };
        for (int seat = 0; seat < 4; ++seat) ints({seat, 2, 40, 41, 9, 9}, 1);
        ints({1, 9, 9, 0, 9, 9, 9, 9}, 1);
        ints({1, 9, 0});
        ints({1, 9, 1, 9, 1, 9, 9});
        ints({0, 1, 9, 9, 9, 9, 9, 9, 9, 9, 1, 9}, 1);
        ints({9, 9}, 1);
        ints({9, 9, 9, 0, 1, 9, 9});
        // The saved ids, each followed by two flags. The expected table is the four ids after the
        // highest of them: 14 leads to 15, 16, 17 and 18.
        for (const int id : {0, 12, 14, 13}) ints({id}, 2);
        ints({9});
    });
    EXPECT_EQ(Ids(), "15,16,17,18");
}

TEST(WinStreak, EarnsBonusesAndComesBackWithARetry) {
    const TestDevice device;
    WinCountManager& streak = WinCountManager::instance();
    std::vector<int> bonuses;
    while (streak.winCount() < 57) {
        // Asked before the win is counted, as the next bonus moves on once it is reached.
        const int next = streak.GetBonusCountNext();
        streak.UpdateWinCount(GxRank::GORVEX);
        EXPECT_EQ(streak.IsBonus(), streak.winCount() == next);
        if (streak.IsBonus()) bonuses.push_back(streak.winCount());
    }
    // The gap between bonuses shrinks by one each time, from 10, 9 and 8 down to 1, and then stays
    // at 1: 54, 55, 56, 57.
    EXPECT_THAT(bonuses, testing::ElementsAre(10, 19, 27, 34, 40, 45, 49, 52, 54, 55, 56, 57));

    streak.UpdateWinCount(GxRank::FUGO);
    EXPECT_FALSE(streak.winCount() > 0 || streak.IsBonus());
    // The lost streak of 57 comes back, which the log line confirms with its count.
    streak.RollbackWinCount();
    EXPECT_THAT(PlayLogManager::instance().log().back(), testing::EndsWith(" WIN_CNT,Retray,cnt=57"));
}

TEST(WinStreak, IsShownFromTwoWinsOn) {
    SceneDriver driver;
    Node& screen = driver.Show([](Node& root) { root.Add<WinCount>().winCountLabel = ui::Label(root, {}); });
    // Each round adds one win: the label must stay hidden at 1 and appear at 2.
    for (const bool isShown : {false, true}) {
        WinCountManager::instance().AddWinCount(1);
        screen.Get<WinCount>()->UpdateCount();
        EXPECT_EQ(driver.ShowsText("R"), isShown);
    }
    driver.Shot("win_count");
}

TEST(IconCache, ReadsOnlyItsOwnFileWithinBounds) {
    TestDevice device;
    const TexturePtr standard = IconCache::instance().GetIcon();
    const std::filesystem::path other = device.options.home / "userIcon";
    // A valid picture in the wrong place, so it is the path that gets it turned down and not the
    // content.
    Files::WriteText(other, MakePng(8, 8));
    EXPECT_EQ(IconCache::instance().UpdateIcon(other), standard);
    // Now the path is right and the content is not: one file is no picture, the other is a valid
    // one that is too wide.
    for (const std::string& content : {std::string("text"), MakePng(4000, 1)}) {
        Files::WriteText(IconCache::IconPath(), content);
        EXPECT_EQ(IconCache::instance().UpdateIcon(IconCache::IconPath()), standard);
    }

    Files::WriteText(IconCache::IconPath(), MakePng(100, 100));
    EXPECT_EQ(IconCache::instance().UpdateIcon(""), standard);
    IconCache::instance().UpdateIcon(IconCache::IconPath());
    // The icon must still be 100 pixels wide after the restart, so it is read again from its own
    // file.
    device.Restart();
    EXPECT_EQ(IconCache::instance().GetIcon()->pixels().width, 100);
}

}  // namespace
}  // namespace gorvex::test
