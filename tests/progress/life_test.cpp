/*
 * Checks how hearts come back with time, which stock each grant or use changes, and how older
 * saves are taken over. The state is reduced to short strings: Stock() gives the free hearts, the
 * size of the case and the paid hearts, as in "4/5+0", and Wait() the time to the next heart. Each
 * line of the play log ends with the same stock, so log and state can be compared. Most
 * expectations follow a restart and so also check what was saved.
 */
#include "progress/life.h"

#include <fmt/format.h>
#include <gmock/gmock.h>

#include "progress/heart_event.h"
#include "server/play_log_manager.h"
#include "server/server_time.h"
#include "support/device/old_record.h"
#include "support/scene/scene_driver.h"

namespace gorvex::test {
namespace {

class Hearts : public testing::Test {
protected:
    static Life& life() { return Life::instance(); }
    static std::string Stock() { return fmt::format("{}/{}+{}", life().numFree, life().heartCase.num, life().numPaid); }
    static std::string Wait() { return life().getTimeNokori().ToString("H:mm"); }
    // std::size counts the literal's closing zero too, and that one more character covers the
    // space after the time stamp.
    static std::string LastLine() {
        return PlayLogManager::instance().log().back().substr(std::size("MM-dd HH:mm:ss"));
    }

    // The time is brought up to date after the kill, so the hearts that came back must follow from
    // the saved state.
    void ReturnAfter(int minutes) {
        driver.device.AdvanceClock(minutes * 60);
        driver.Kill();
        life().updateTime();
    }

    SceneDriver driver;
};

TEST_F(Hearts, RegenerateAcrossRestartsAndClockJumps) {
    for (int round = 0; round < 4; ++round) life().useLife();
    EXPECT_EQ(LastLine(), "PLAY,1/5+0");
    // A heart takes 15 minutes. After 10 minutes 5 are left; 40 more make 50, which is three
    // hearts and 5 minutes of the next. Setting the clock back by 120 minutes takes no hearts but
    // adds to the wait: 0:10 becomes 2:10.
    const struct {
        int minutes;
        const char* stock;
        const char* wait;
    } steps[] = {
        {10, "1/5+0", "0:05"},  {40, "4/5+0", "0:10"}, {-120, "4/5+0", "2:10"},
        {129, "4/5+0", "0:01"}, {1, "5/5+0", "0:15"},  {60 * 24 * 365, "5/5+0", "0:00"},
    };
    for (const auto& [minutes, stock, wait] : steps) {
        ReturnAfter(minutes);
        EXPECT_EQ(Stock(), stock) << minutes;
        EXPECT_EQ(Wait(), wait) << minutes;
    }
    EXPECT_EQ(LastLine(), "ADD_TIME1,5/5+0");

    life().useLife();
    // The year at a full stock gave no head start: the 15 minutes begin with this use, so 14 are
    // not enough.
    ReturnAfter(14);
    EXPECT_EQ(Stock(), "4/5+0") << "time at a full stock is not saved up";
}

TEST_F(Hearts, AreGrantedAndSpentFromTheRightStock) {
    // A bigger case fills the stock, from 2/5 to 6/6, and adds a single heart if there are already
    // more than fit, from 16/6 to 17/7. Paid hearts are spent before free ones. The huge grant
    // stops at INT_MAX hearts and a case of 99.
    const std::pair<std::function<void()>, const char*> steps[] = {
        {[] { life().AddServer(-3, false); }, "ADD_SERVER-3,2/5+0"},
        {[] { life().BuyCase(); }, "BUYCASE1,6/6+0"},
        {[] { life().AddPresent(10); }, "ADD_PRESENT10,16/6+0"},
        {[] { life().BuyCase(); }, "BUYCASE1,17/7+0"},
        {[] { life().Buy(5); }, "BUY5,17/7+5"},
        {[] { life().useLife(); }, "PLAY,17/7+4"},
        {[] { life().AddCaseServer(INT_MAX); }, "ADD_CASE_SERVER2147483647,2147483647/99+4"},
    };
    for (const auto& [change, line] : steps) {
        change();
        driver.Kill();
        EXPECT_EQ(LastLine(), line);
        EXPECT_THAT(line, testing::EndsWith(Stock()));
    }
    EXPECT_TRUE(life().CheckUseable());
}

TEST_F(Hearts, AreNotSpentDuringAnEventWhileTheClockIsConfirmed) {
    const DateTime now = ServerTime::GetTimeNowJP();
    HeartEvent::instance().SetEvent("祭", {.start = now, .end = now.AddHours(1)});
    // The clock is not confirmed yet, so this heart is spent in spite of the event. The next one,
    // after SetTime(), is not, which leaves 4.
    life().useLife();
    ServerTime::instance()->SetTime(DateTime::UtcNow().ToString());
    life().useLife();
    EXPECT_EQ(Stock(), "4/5+0");

    life().Add(-9, false);
    EXPECT_TRUE(life().CheckUseable());
    // The 3600 seconds are the whole length of the event, so an empty stock counts again.
    driver.device.AdvanceClock(3600);
    EXPECT_FALSE(life().CheckUseable());
}

TEST_F(Hearts, ComeOverFromOlderReleases) {
    // Writes the layout of older saves: the number of hearts, then the ticks of a time 7 minutes
    // ahead, which returns below as the wait of 0:07.
    const auto older = [](int hearts) {
        return [hearts](BinaryWriter& writer) {
            writer.Write(hearts);
            writer.Write(DateTime::UtcNow().AddMinutes(7).ticks());
        };
    };
    SaveManager::Save(Life::LABEL_v2, older(2), "1");
    EXPECT_EQ(Stock(), "2/5+0");

    StoreOldRecord("Life", "0.2", older(3));
    StoreOldRecord("HeartCase", "1", [](BinaryWriter& writer) { writer.Write(8); });
    // The first start takes the old records over, and the second must find the same values in what
    // was saved since.
    for (int start = 0; start < 2; ++start) {
        driver.Restart();
        EXPECT_EQ(Stock() + " " + Wait(), "3/8+0 0:07");
    }
}

}  // namespace
}  // namespace gorvex::test
