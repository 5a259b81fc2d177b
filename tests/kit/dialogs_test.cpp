/*
 * Opens the kit's dialogs over a screen in a driven scene, then moves its clock on and taps by
 * button name or back key to see what is shown and when. The Dialogs fixture supplies the screen
 * underneath, whose header counts its back action in backs, so a count of zero shows that a dialog
 * kept the key to itself. Timed runs separate the dimming, the open window and the closing.
 */
#include <gtest/gtest.h>

#include "kit/create_template.h"
#include "kit/dialogs/dialog_common.h"
#include "kit/dialogs/dialog_connecting.h"
#include "kit/dialogs/dialog_yn.h"
#include "kit/screen_layout.h"
#include "support/scene/scene_driver.h"

namespace gorvex::test {
namespace {

class Dialogs : public testing::Test {
protected:
    Dialogs() {
        scene.Show([this](Node& root) {
            ui::Header(ui::Screen(root, {.background = "bg_velvet"}), "コレクション", [this] { ++backs; });
        });
    }

    SceneDriver scene;
    int backs = 0;
};

TEST_F(Dialogs, AQuestionGivesOneAnswerAndGoes) {
    std::string answers;
    for (const char* button : {"Yes", "No"}) {
        DialogYN::Create(
            "ハートを1つ使って\r\n次のラウンドへ進みますか？", [&] { answers += "y"; }, [&] { answers += "n"; });
        EXPECT_FALSE(scene.IsShown("Window")) << "the screen dims first";
        EXPECT_FALSE(scene.CanTap("Back"));
        scene.Run(0.5);
        scene.Shot("dialog_yn", 2);
        scene.Tap(button);
        scene.Run(0.3);
        EXPECT_FALSE(scene.root().GetInChildren<DialogYN>());
    }
    EXPECT_EQ(answers, "yn");
}

// Two presses close the dialogs from the top down and leave backs at 0. The third finds no dialog
// in the way and reaches the header.
TEST_F(Dialogs, TheBackKeyReachesOnlyTheTopmostButton) {
    DialogCommon::Create("below", true);
    DialogCommon::Create("above", true);
    scene.Step();
    scene.Back();
    scene.Run(0.3);
    EXPECT_TRUE(scene.ShowsText("below"));
    EXPECT_FALSE(scene.ShowsText("above"));
    scene.Back();
    scene.Run(0.3);
    EXPECT_EQ(backs, 0);
    scene.Back();
    EXPECT_EQ(backs, 1);
}

TEST_F(Dialogs, AReopenedWindowFitsEachMessage) {
    const auto dialog = CreateTemplate::CreateFromResources<DialogCommon>();
    const auto show = [&](const std::string& message) {
        // The routine ends once the dialog has closed. Waiting for that below lets the same object
        // be opened again with the next message.
        const RoutineHandle open = scene.StartRoutine(dialog->Open(message));
        scene.Run(0.5);
        scene.Shot("dialog_common", 2);
        const Rect window = scene.Find("Window").widget()->worldRect();
        const Rect text = dialog->messageLabel->worldRect();
        EXPECT_LT(window.size().y, designSize.y);
        EXPECT_LT(text.max.y, window.max.y);
        EXPECT_GT(text.min.y, dialog->buttonSprite->worldRect().max.y);
        scene.Tap("Close");
        scene.RunUntil([&] { return !open.isRunning(); });
        return window.size().y;
    };
    const float small = show("短い");
    EXPECT_GT(show(std::string(40, '\n') + "長い"), small);
    // Two lines, one of them with colour tags, need no more height than the short text.
    EXPECT_EQ(show("【新コレクション解放】\r\n[FFFF00]王立画廊[FFFFFF]"), small);
    std::string news;
    for (int i = 0; i < 10'000; ++i) news += "本日のお知らせです。";
    EXPECT_GT(show(news), small) << "news far beyond what a window lays out";
}

TEST_F(Dialogs, TheBusySignNeverFlickers) {
    // Work of 0.1 seconds still occupies 0.8 seconds, because Close waits out a minimum display
    // time, while 2.0 seconds of work gain just 0.1.
    for (const auto& [busy, shown] : {std::pair{0.1, 0.8}, {2.0, 2.1}}) {
        const auto dialog = CreateTemplate::CreateFromResources<DialogConnecting>();
        const double start = Time::now();
        dialog->Open();
        scene.Run(busy);
        scene.Shot("dialog_connecting", 2);
        scene.RunRoutine(dialog->Close());
        EXPECT_NEAR(Time::now() - start, shown, 0.08);
        EXPECT_FALSE(dialog->activeSelf());
    }
}

TEST_F(Dialogs, OneThatIsClosedWhileItOpensNeverShowsItsWindow) {
    DialogCommon::Create("early");
    scene.Run(0.15);
    scene.FindComponent<DialogBase>()->Close();
    scene.RunUntil([&] {
        // Checked inside the wait condition, so a window that appears briefly before the dialog
        // goes is noticed too.
        EXPECT_FALSE(scene.IsShown("Window"));
        return !scene.FindComponent<DialogBase>();
    });
}

TEST(ButtonSetting, KnowsSixFaces) {
    EXPECT_EQ(ButtonSetting::GetSpriteName(ButtonSetting::Id::Exit), "b_end");
    // The valid ids run from 0 to 5, so 6 is the first value outside the range.
    EXPECT_ANY_THROW(ButtonSetting::GetSpriteName(static_cast<ButtonSetting::Id>(6)));
}

}  // namespace
}  // namespace gorvex::test
