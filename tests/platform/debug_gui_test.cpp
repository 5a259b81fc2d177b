/*
 * Plays touches and keys into an immediate-mode GUI and checks the values it hands back. Every
 * pass feeds the fixture's fields into the controls and stores what they return. A test therefore
 * acts through the driver and then reads those fields.
 */
#include "platform/ui/debug_gui.h"

#include <gtest/gtest.h>

#include "support/scene/scene_driver.h"

namespace gorvex {
namespace {

struct DebugGuiTest : testing::Test {
    DebugGuiTest() {
        driver.Show([this](Node& root) {
            root.Add<DebugGui>(Vec2{320, 480}).onPass.Add([this](DebugGui& gui) { Pass(gui); });
        });
        // One frame runs the first pass, so that the controls exist before a test looks for them.
        driver.Step();
    }

    void Pass(DebugGui& gui) {
        const std::string servers[] = {"Development", "Staging", "Production"};
        gui.Space(100);
        server = gui.SelectionGrid(server, servers, 3);
        code = gui.TextField(code);
        mute = gui.Toggle(mute, "ミュート");
        for (int row = 0; row < 2; ++row) {
            gui.BeginRow();
            gui.Label("広告");
            if (gui.Button("表示", 100)) clickedRows.push_back(row);
            gui.EndRow();
        }
        scroll = gui.BeginScrollView(scroll);
        gui.Box("エラー記録" + std::string(40, '\n') + "end");
        gui.EndScrollView();
    }

    int server = 0;
    std::string code = "sample";
    bool mute = false;
    std::vector<int> clickedRows;
    Vec2 scroll{0, 0};
    // Declared last and so destroyed first, while the fields that the GUI callback writes are
    // still alive.
    test::SceneDriver driver;
};

TEST_F(DebugGuiTest, ControlsAnswerTouchesAndTyping) {
    driver.Tap("Staging");
    driver.Tap("ミュート");
    // Both rows share a caption; index 1 is the second, which records row 1.
    driver.Tap(driver.FindAll("表示").at(1));
    driver.Tap("TextField");
    driver.PressKey(Key::Backspace);
    driver.Type("番");
    driver.PressKey(Key::Enter);
    driver.Shot("debug_gui");

    EXPECT_EQ(server, 1);
    EXPECT_TRUE(mute);
    EXPECT_EQ(clickedRows, std::vector{1});
    EXPECT_EQ(code, "sampl番");
    EXPECT_FALSE(driver.world().input().textFocus);
    EXPECT_TRUE(driver.ShowsText("エラー記録"));
    EXPECT_FALSE(driver.world().HitTest({320, 1100}));
}

TEST_F(DebugGuiTest, ADragScrollsAndIsNoClick) {
    const Vec2 button = driver.PointOn(driver.Find("表示"));
    driver.Drag(button, button + Vec2{0, 15});
    driver.Drag({0, -500}, {0, -300});
    driver.Step();
    EXPECT_TRUE(clickedRows.empty());
    // 215 is the length of both drags, 15 + 200; scaled by 480/1136 it gives about 90.8.
    EXPECT_NEAR(scroll.y, 215.f * 480 / 1136, 12);
}

}  // namespace
}  // namespace gorvex
