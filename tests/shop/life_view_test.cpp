/*
 * Watches the heart counter's texts while hearts, clock and events change beneath it. Each test
 * sets the state of Life, ServerTime or HeartEvent directly, lets the game run long enough for the
 * counter to refresh, and reads the labels. Setting a value is never enough by itself: the text
 * follows only while frames run.
 */
#include <gmock/gmock.h>

#include "progress/heart_event.h"
#include "progress/life.h"
#include "server/server_time.h"
#include "shop_game.h"
#include "support/net/scripted_server.h"

namespace gorvex::test {
namespace {

// The time is relative to the device's clock at the moment of the call, so run time spent
// afterwards comes off the countdown.
void SetFreeHearts(int count, double secondsToNext) {
    Life::instance().numFree = count;
    Life::instance().SetTimeNext(DateTime::UtcNow().AddSeconds(secondsToNext));
}

TEST(HeartCounter, CountsDownAndRegenerates) {
    ShopGame game;
    game.Run(1.1);
    game.Shot("hearts_full");
    // The video button's badge is the only other text.
    EXPECT_THAT(game.Texts(), testing::ElementsAre("5/5", "+1"));

    // The extra second is used up while the counter refreshes: 3900 seconds show as 01:05:00, and
    // below an hour, 250 seconds show as 04:10 without the hours.
    SetFreeHearts(3, 3901);
    game.Run(1.2);
    game.Shot("hearts_hours");
    EXPECT_EQ(game.TextOf("Timer"), "C01:05:00");

    SetFreeHearts(3, 251);
    game.Run(1);
    game.Shot("hearts_minutes");
    EXPECT_EQ(game.TextOf("Timer"), "C04:10");
    game.device.AdvanceClock(250);
    game.Run(1.2);
    EXPECT_EQ(game.TextOf("LifeNum"), "4/5");
}

// The widest count that counts down, beside the widest time: neither touches the heart nor the other.
TEST(HeartCounter, KeepsTheCountClearOfTheHeartAndTheTime) {
    ShopGame game;
    game.Run(0.1);
    // The case sets the maximum, and 98 of 99 is still short of it, so the time is shown beside
    // the count.
    Life::instance().heartCase.num = 99;
    SetFreeHearts(98, 3901);
    game.RunUntil([&] { return game.TextOf("LifeNum") == "98/99"; });
    game.Shot("hearts_wide");
    const Rect heart = game.Find("HeartCounter/heart").Get<Sprite>()->worldRect();
    const Rect count = game.Find("LifeNum").Get<Label>()->worldRect();
    const Rect timer = game.Find("Timer").Get<Label>()->worldRect();
    EXPECT_GE(count.min.x - heart.max.x, 4);
    EXPECT_GE(timer.min.x - count.max.x, 8);
}

TEST(HeartCounter, WaitsForASoundClock) {
    ScriptedServer server;
    server.SetAnswer({.stalls = true});
    ShopGame game({.serverUrl = server.url()});
    game.waitsForTransfers = false;
    // The next heart is due at once, yet the count is still 2/5 at the end: none is given while
    // the clock is unconfirmed.
    SetFreeHearts(2, 0);
    game.Run(1.2);
    EXPECT_EQ(game.TextOf("ClockState"), "時刻を取得中");

    server.SetAnswer({.status = 500});
    game.waitsForTransfers = true;
    game.RunUntil([&] { return game.TextOf("ClockState") == "通信エラー"; });
    ServerTime::instance()->SetTime("2020-01-01 00:00:00");
    game.Run(1);
    game.Shot("hearts_clock");
    EXPECT_THAT(game.Texts(), testing::ElementsAre("2/5", "時刻が合いません", "+1"));
}

TEST(HeartCounter, AnEventTakesThePlaceOfTheCount) {
    ShopGame game;
    SetFreeHearts(2, 600);
    game.Run(1.2);
    // An end on the current day is shown as a time, one minute before the end: 18:00 becomes
    // 17:59. Other ends are shown as a date, even the same day a year later.
    const std::pair<DateTime, std::string> cases[] = {{DateTime(2026, 1, 1, 18), "新春祭 17時59分まで"},
                                                      {DateTime(2026, 3, 5, 9, 30), "新春祭 3月5日まで"},
                                                      {DateTime(2027, 1, 1, 18), "新春祭 1月1日まで"}};
    for (const auto& [end, text] : cases) {
        TimeBetween window;
        window.start = DateTime(2026, 1, 1);
        window.end = end;
        HeartEvent::instance().SetEvent("新春祭", window);
        game.Run(1);
        EXPECT_THAT(game.Texts(), testing::ElementsAre(text));
        game.Shot("hearts_event" + end.ToString("M"));
    }
}

TEST(HeartCounter, ShowsTheNewCaseFirstAndNeverCountsPastTheStock) {
    ShopGame game;
    const Ref<LifeView> view = LifeView::FindShown();
    SetFreeHearts(3, 600);
    // This sets the count on display, from which the animation starts. At 0.4 seconds the maximum
    // is already 6 while the count is still 3; then the count rises to 6.
    view->SetLifeNum(3);
    Life::instance().BuyCase();
    view->StartRoutine(view->AnimeLife());
    game.Run(0.4);
    EXPECT_EQ(game.TextOf("LifeNum"), "3/6");
    game.Run(0.6);
    EXPECT_EQ(game.TextOf("LifeNum"), "6/6");

    Life::instance().Buy(500);
    view->StartRoutine(view->AnimeLife());
    game.Run(0.3);
    // A second animation starts while the first is still counting. Together they must stop at 6 +
    // 500 = 506, and the suspended updates must be on again afterwards.
    view->StartRoutine(view->AnimeLife());
    game.Run(1.3);
    EXPECT_EQ(game.TextOf("LifeNum"), "506/6");
    EXPECT_FALSE(view->suspendUpdateLife);
}

}  // namespace
}  // namespace gorvex::test
