// The prize machine, played by drags and taps: its lever, the price roll, the views of the won picture and sharing.
#include <fstream>

#include <gmock/gmock.h>
#include <glm/geometric.hpp>

#include "kit/transition_scene.h"
#include "menus/gacha/gacha_control.h"
#include "platform/services/unattended_desktop.h"
#include "platform/ui/theme.h"
#include "progress/life.h"
#include "progress/win_count_manager.h"
#include "support/game/game_driver.h"

namespace gorvex::test {
namespace {

using Item = CollectionManager::Item;

// The second argument counts the digits that have settled, from the right. With 12345 and 3 the
// text ends in "345" and the digits before it are drawn at random; with 0 settled the last digit
// is shown as 0. Shorter values are padded to eight digits, so 7 with 3 ends in "007", while
// longer values keep their own length.
TEST(DrumrollText, SettlesTheTrueDigitsFromTheRight) {
    const SceneDriver run;
    const struct {
        int64_t value;
        int keta;
        std::string tail;
        size_t length;
    } cases[] = {
        {12345, 0, "0", 8},  {12345, 1, "5", 8}, {12345, 3, "345", 8},           {12345, 5, "12345", 8},
        {1005, 3, "005", 8}, {7, 3, "007", 8},   {123456789, 9, "123456789", 9}, {4'000'000'000, 10, "4000000000", 10},
    };
    for (const auto& c : cases) {
        // The rolling digits are random, so one draw could miss a stray 0 by luck; twenty draws
        // per case make that unlikely. A leading 0 would also shorten the number and fail the
        // length check.
        for (int draw = 0; draw < 20; ++draw) {
            const std::string shown = std::to_string(DrumrollText::GetRundomNumber(c.value, c.keta));
            ASSERT_EQ(shown.size(), c.length) << c.value << " " << c.keta;
            EXPECT_TRUE(shown.ends_with(c.tail)) << shown;
            const std::string rolled = shown.substr(0, shown.size() - c.tail.size());
            EXPECT_EQ(rolled.find('0'), std::string::npos) << "the rolling digits are never 0: " << shown;
        }
    }
}

class GachaScreen : public testing::Test {
protected:
    // Only the set "a" is marked as having its data, which fixes where the draw comes from. The
    // price test relies on this when it changes the prices of that set alone.
    explicit GachaScreen(DeviceOptions options = {}) : game(std::move(options)) {
        for (auto& set : cm().itemSetList) set.hasData = set.id == "a";
    }

    static CollectionManager& cm() { return CollectionManager::instance(); }
    static GlobalData::Config& config() { return GlobalData::instance().config; }
    // Looked up again on each call, because Kill and Open replace the screen. It dereferences the
    // result at once, so it may only be used while the prize machine's screen exists.
    GachaControl& control() { return *game.FindComponent<GachaControl>(); }
    GachaMachine& machine() { return *control().machine; }
    GachaLever& lever() { return *machine().lever; }

    // On to the lever, closing the introduction on the way.
    void OpenToLever() {
        game.Open("Gacha");
        // The introduction is not there on every visit, so the wait ends on whichever comes first,
        // a lever ready for input or a dialog to close. Waiting for the dialog alone would hang on
        // a second visit.
        game.RunUntil([this] { return lever().waitInput() || game.CanTap("DialogCommon/Close"); });
        if (game.CanTap("DialogCommon/Close")) game.Tap("DialogCommon/Close");
        game.RunUntil([this] { return lever().waitInput(); });
    }
    // Leaves the finger down so that a test can look at the lever in mid-drag; the caller has to
    // call Release. The path is cut into six equal moves, so Pull(120) goes 20 at a time and the
    // last move lands exactly on the full distance.
    void Pull(float by) {
        const Vec2 from = game.PointOn(game.Find("LeverRoot/Lever"));
        game.Press(from);
        for (int i = 1; i <= 6; ++i) game.Move(from + Vec2{by * static_cast<float>(i) / 6, 0});
    }
    // Through the machine until the result takes input.
    void PlayToResult() {
        OpenToLever();
        // 260 is well past the trigger, which lies at 170, so the lever engages and the machine
        // runs on by itself.
        Pull(260);
        game.Release();
        // Open comes before idle: the price may still be rolling here. Tests that go on to tap the
        // result's buttons wait with SettleResult instead.
        game.RunUntil([this] { return control().isOpen(); });
    }
    void SettleResult() {
        game.RunUntil([this] { return control().isIdle(); });
    }
    std::string PriceText() { return game.Find("Result/Price").Get<Label>()->text(); }

    GameDriver game;
};

TEST_F(GachaScreen, TheLeverEngagesOnlyPastItsTriggerAndTurnsTheFloor) {
    OpenToLever();
    game.Shot("gacha_lever");
    const float start = lever().leverPosStart().x;
    EXPECT_EQ(lever().FloorAngle(start), 0);
    EXPECT_EQ(lever().FloorAngle(start + GachaLever::endX), GachaLever::floorTurn);
    EXPECT_EQ(machine().balls().size(), 15u);

    // 120 is short of the trigger, so the lever follows the finger without engaging. The floor
    // turns in step with it, 36 for a pull of 120.
    Pull(120);
    game.Run(0.1);
    EXPECT_NEAR(lever().lever->localPosition().x, start + 120, 1);
    EXPECT_NEAR(lever().floor->localAngles().y, 36, 1);
    game.Release();
    // After 0.4 s the lever is on its way back but has not arrived. The next press must catch it
    // there, and the tolerance of 6 leaves room for the little it moves before the touch takes
    // hold.
    game.Run(0.4);
    const float bouncing = lever().lever->localPosition().x;
    EXPECT_LT(bouncing, start + 120);
    game.Press(game.PointOn(game.Find("LeverRoot/Lever")));
    game.Run(0.3);
    EXPECT_NEAR(lever().lever->localPosition().x, bouncing, 6) << "a touch stops the way back";
    game.Release();
    game.Run(1);
    EXPECT_NEAR(lever().lever->localPosition().x, start, 1);
    EXPECT_TRUE(lever().waitInput());

    // The lever is driven directly here, past what the finger helper does. A drag of 400 is cut
    // off at triggerX + 10, and from then on the lever no longer waits for input.
    lever().OnDrag(400);
    EXPECT_FALSE(lever().waitInput());
    EXPECT_NEAR(lever().lever->localPosition().x, start + GachaLever::triggerX + 10, 0.01) << "it stops 180 along";
    // Once engaged, the lever ignores a drag in either direction and travels to endX on its own,
    // taking the floor to its full turn.
    lever().OnDrag(-100);
    EXPECT_NEAR(lever().lever->localPosition().x, start + GachaLever::triggerX + 10, 0.01) << "and takes no more";
    game.Run(0.6);
    EXPECT_NEAR(lever().lever->localPosition().x, start + GachaLever::endX, 1);
    EXPECT_NEAR(lever().floor->localAngles().y, GachaLever::floorTurn, 0.5);
}

TEST_F(GachaScreen, TheCapsulesFallIntoTheRisingMachineAndStayInIt) {
    game.Open("Gacha");
    game.RunUntil([this] { return game.CanTap("DialogCommon/Close"); });
    game.Shot("gacha_notice");
    EXPECT_TRUE(game.IsShown("GachaMachine/Body")) << "the first visit's notice opens over the machine";
    // While the notice is up the machine stands at its resting height and is empty. The capsules
    // come only after the notice has closed, when the machine drops out of sight and rises again.
    EXPECT_EQ(machine().moveRoot->localPosition().y, 0);
    EXPECT_TRUE(machine().balls().empty());
    game.Tap("DialogCommon/Close");
    game.Run(0.6);
    EXPECT_LT(machine().moveRoot->localPosition().y, -200) << "it rises again with the capsules";
    game.Shot("gacha_rise");
    game.RunUntil([this] { return lever().waitInput(); });
    // The machine may still stand slightly above its resting height when the lever becomes ready,
    // so up to 20 is allowed, but nothing below 0.
    EXPECT_GE(machine().moveRoot->localPosition().y, 0);
    EXPECT_LT(machine().moveRoot->localPosition().y, 20);
    game.Run(1);
    for (const Ref<Node>& ball : machine().balls()) {
        // Positions are taken relative to the machine, so the bounds hold wherever it stands. The
        // distance from the axis must stay under 200 and the height between -115 and 35.
        const Vec3 at = machine().node().ToLocal(ball->position());
        EXPECT_LT(glm::length(Vec2{at.x, at.z}), 200) << "inside the globe";
        EXPECT_NEAR(at.y, -40, 75) << "on the floor, or on the capsules there";
    }
    Pull(300);
    game.Release();
    game.Run(1.2);
    game.Shot("gacha_roll");
    game.RunUntil([this] { return game.IsShown("BallOpen"); });
    game.Run(0.5);
    game.Shot("gacha_opening");
    const auto& top = *game.Find("BallOpen/Top").Get<CapsuleRenderer>();
    const auto& rolled = *machine().ballDrop->Get<GachaBall>()->renderer;
    // This compares the material object itself, so a different material of a similar colour would
    // not pass.
    EXPECT_EQ(top.material(), rolled.material()) << "the rolled capsule opens in its own colour";
}

TEST_F(GachaScreen, WhileTheLeverWaitsOnlyTheMovingHintAsksForFrames) {
    OpenToLever();
    // Six seconds let the capsules come to rest; while they still move they would ask for frames
    // of their own and spoil the count.
    game.Run(6);
    // Over two showings of the hint; each may take a frame as it starts and one as it ends.
    int asked = 0, moving = 0;
    for (int frame = 0; frame < 180; ++frame) {
        game.Step();
        const Ref<MyTween> hint = lever().ghost->Get<MyTween>();
        if (hint && hint->enabled()) ++moving;
        // Zero seconds to the next work means that a frame is wanted at once. Counting these
        // against the frames in which the hint's tween is enabled shows whether anything else
        // keeps the screen busy.
        if (game.world().NextWork().seconds == 0) ++asked;
    }
    EXPECT_GT(moving, 0);
    EXPECT_LE(asked, moving + 4) << "the capsules have come to rest";
}

TEST_F(GachaScreen, ThePriceRollsUpDigitByDigitAndATouchRevealsIt) {
    // The whole set gets the same price because the draw decides which of its pictures is won.
    for (auto* item : cm().GetItemSet("a")->items) item->price = 12345;
    PlayToResult();
    EXPECT_FALSE(game.IsShown("Result/New"));
    const std::string rolling = PriceText();
    // The roll shows eight digits whatever the price, so the text is as long as this pattern, with
    // O after the fourth digit and ME at the end.
    EXPECT_EQ(rolling.size(), std::string("1234O5678ME").size()) << rolling;
    EXPECT_TRUE(rolling.ends_with("0ME")) << "in the first half second the last digit is 0: " << rolling;
    // One digit settles every half second. After about 1.1 s two have settled, so 12345 ends in
    // "45"; the 1.5 s that follow pass the 2.5 s needed for all five.
    game.Run(1.1);
    EXPECT_TRUE(PriceText().ends_with("45ME")) << PriceText();
    EXPECT_TRUE(control().isRolling());
    game.Run(1.5);
    EXPECT_FALSE(control().isRolling()) << "five digits take 2.5 s";
    EXPECT_EQ(PriceText(), Price::Format(12345));
    EXPECT_TRUE(game.IsShown("Result/New"));
    game.Shot("gacha_result");

    game.Kill();
    PlayToResult();
    // The press alone has to end the roll, so the checks come before the release.
    game.Press({0, 0});
    game.Step(2);
    EXPECT_FALSE(control().isRolling());
    EXPECT_EQ(PriceText(), Price::Format(control().item()->price));
    game.Release();
}

TEST_F(GachaScreen, ThePictureDrawnIsKeptWhenTheRunEndsInTheMachine) {
    OpenToLever();
    // The id is copied into a string of its own because the screen that holds the item is gone
    // after Kill.
    const std::string id(control().item()->id);
    // The picture is counted as soon as it is drawn, while the lever still waits. Leaving before
    // the pull therefore loses nothing.
    EXPECT_EQ(cm().GetItem(id)->num, 1);
    game.Kill();
    EXPECT_EQ(cm().GetItem(id)->num, 1);
    EXPECT_TRUE(cm().GetItem(id)->isNew);
    EXPECT_TRUE(cm().GetItem(id)->hasChanged);
}

TEST_F(GachaScreen, AtHighSpeedOnlyTheOpeningPlaysAndThePriceStands) {
    config().gachaHiSpeed = true;
    game.Open("Gacha");
    game.TapWhenReady("DialogCommon/Close");
    // The clock starts when the notice is closed, so the time that the notice stood open does not
    // count towards the 2.3 s.
    const double start = Time::now();
    game.RunUntil([this] { return control().isOpen(); });
    EXPECT_NEAR(Time::now() - start, 2.3, 0.2);
    EXPECT_TRUE(machine().balls().empty());
    EXPECT_FALSE(game.IsShown("LeverRoot/Lever"));
    EXPECT_EQ(PriceText(), Price::Format(control().item()->price));
    EXPECT_TRUE(game.IsShown("Result/New"));
}

TEST_F(GachaScreen, ABonusDrawAtTheStreaksCountsAndNeverTwice) {
    // The streaks lie on and right beside the bonus counts: 10 gives one while 9 and 11 do not.
    // The result offers either the bonus or the way on, never both.
    const std::pair<int, bool> streaks[] = {{9, false}, {10, true}, {11, false}, {19, true}, {56, true}};
    for (const auto& [streak, bonus] : streaks) {
        WinCountManager::instance().SetWinCount(streak);
        config().gachaHiSpeed = true;
        game.Open("Gacha");
        game.RunUntil([this] { return control().isOpen() || game.CanTap("DialogCommon/Close"); });
        if (game.CanTap("DialogCommon/Close")) game.Tap("DialogCommon/Close");
        SettleResult();
        EXPECT_EQ(game.IsShown("Bonus"), bonus) << streak;
        EXPECT_EQ(game.IsShown("Next"), !bonus) << streak;
    }
    // The bonus follows a visit that the game itself went to.
    TransitionScene::LoadLevel("Gacha");
    game.Step();
    // The transition is checked first because control() must not be called while the screen is
    // being replaced. The streak is still 56 from the last case, so this visit offers a bonus too.
    game.RunUntil([this] { return !TransitionScene::isRunning() && control().isIdle(); });
    game.Tap("Bonus");
    game.RunUntil([this] {
        // Tapping the bonus loads the screen anew, so for some frames there may be no control, and
        // the pointer is tested before use. On the bonus visit the result offers Next, which ends
        // the chain after one extra draw.
        const auto screen = game.FindComponent<GachaControl>();
        return screen && screen->isBonus() && screen->isIdle();
    });
    EXPECT_TRUE(game.IsShown("TextBonus") || !machine().node().activeSelf());
    EXPECT_TRUE(game.IsShown("Next"));
    EXPECT_FALSE(game.IsShown("Bonus"));
}

TEST_F(GachaScreen, NextWithoutAHeartAsksAndStays) {
    config().gachaHiSpeed = true;
    game.Open("Gacha");
    game.TapWhenReady("DialogCommon/Close");
    SettleResult();
    // The hearts are emptied only after the draw, so that just the step to the next match lacks
    // one. Both the free and the paid count must be 0.
    Life::instance().numFree = 0;
    Life::instance().numPaid = 0;
    game.Tap("Next");
    game.TapWhenReady("No");
    game.Run(1);
    EXPECT_EQ(game.world().screenName(), "Gacha");
    EXPECT_TRUE(control().isIdle());
}

TEST_F(GachaScreen, SharingTakesAFreshScreenshotOrSaysWhyNot) {
    config().gachaHiSpeed = true;
    game.Open("Gacha");
    game.TapWhenReady("DialogCommon/Close");
    SettleResult();
    auto& desktop = UnattendedDesktop::current();
    const auto path = GachaSnsView::ScreenshotPath();
    // A stale file at the screenshot's path would satisfy a check for mere existence, so the test
    // later reads the first bytes and expects the PNG signature.
    std::ofstream(path) << "an earlier picture";

    game.Tap("Share");
    game.TapWhenReady("No");
    game.RunUntil([this] { return control().isIdle(); });
    EXPECT_TRUE(desktop.shares.empty());

    game.Tap("Share");
    game.RunUntil([&] { return game.CanTap("Yes"); });
    game.Shot("gacha_share_question");
    game.Tap("Yes");
    game.RunUntil([this] { return control().isIdle(); });
    ASSERT_EQ(desktop.shares.size(), 1u);
    EXPECT_EQ(desktop.shares[0].text, "ゴルヴェクスPrimeで名画をGet!!");
    EXPECT_EQ(desktop.shares[0].picture, path);
    std::ifstream shot(path, std::ios::binary);
    std::string head(4, '\0');
    shot.read(head.data(), 4);
    EXPECT_EQ(head, "\x89PNG") << "the earlier file is never shared";
    if (const char* shots = std::getenv("GORVEX_SHOTS")) {
        std::filesystem::copy_file(path, std::filesystem::path(shots) / "gacha_shared.png",
                                   std::filesystem::copy_options::overwrite_existing);
    }

    // Nothing can be written where a folder stands.
    std::filesystem::remove(path);
    // The child folder keeps the path from being an empty directory that a plain remove could
    // clear, so the screenshot cannot be written there. The player gets a message, and the count
    // of shares stays at 1.
    std::filesystem::create_directories(path / "blocked");
    game.Tap("Share");
    game.TapWhenReady("Yes");
    game.RunUntil([&] { return game.CanTap("DialogCommon/Close"); });
    EXPECT_TRUE(game.ShowsText("スクリーンショットを保存できませんでした"));
    game.Tap("DialogCommon/Close");
    game.RunUntil([this] { return control().isIdle(); });
    EXPECT_EQ(desktop.shares.size(), 1u);
    (void)game.TakeErrors();
}

// Nothing answers there, so no set's pictures can be had.
class OfflineGachaScreen : public GachaScreen {
protected:
    OfflineGachaScreen() : GachaScreen({.screen = {1080, 2340}, .serverUrl = "http://127.0.0.1:1"}) {}
};

TEST_F(OfflineGachaScreen, WithoutTheSetsPicturesTheMachineStillGivesOne) {
    // The base class has marked the set "a" as present; that is taken back here, so no set has its
    // data.
    for (auto& set : cm().itemSetList) set.hasData = false;
    PlayToResult();
    game.Shot("gacha_offline_tall");
    SettleResult();
    EXPECT_EQ(cm().GetItem(control().item()->id)->num, 1);
    EXPECT_TRUE(game.IsShown("Result/PlainName") || game.IsShown("Result/ItemName"));
    EXPECT_TRUE(game.CanTap("Next"));
    // World coordinates have their origin in the middle of the view, so its upper edge is at half
    // the height, and the banner's strip is taken off from there.
    const float top = game.world().viewSize().y / 2 - theme::bannerHeight;
    EXPECT_LT(game.Find("Stage/ItemView/Frame").widget()->worldRect().max.y, top) << "the banner's strip stays free";
    (void)game.TakeErrors();
}

}  // namespace
}  // namespace gorvex::test
