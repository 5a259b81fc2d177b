/*
 * Checks that the driver used by scene tests is as strict as a real finger and a real loss of the
 * process.
 */
#include "support/scene/scene_driver.h"

#include <gtest/gtest.h>

#include "platform/core/files.h"

namespace gorvex {
namespace {

TEST(SceneDriver, TapsOnlyWhatAFingerCouldReach) {
    test::SceneDriver driver;
    int clicks = 0;
    Node& screen = driver.Show([&](Node& root) {
        // The Cover is shifted by 10 units and leaves a strip of the card that wide, so the tap
        // must find a place off the card's middle.
        root.AddChild("Hand").AddChild("Card").Add<Collider>(Vec2{100, 100}).onClick.Add([&] { ++clicks; });
        root.AddChild("Cover", {10, 0}).Add<Collider>(Vec2{100, 100});
    });
    driver.Tap("Test/Card");
    EXPECT_EQ(clicks, 1);

    screen.Find("Cover")->SetLocalPosition(Vec2{0, 0});
    EXPECT_THROW(driver.Tap("Card"), std::runtime_error);
    // The card lies under Hand, so a path through Cover must not match.
    EXPECT_FALSE(driver.IsShown("Cover/Card"));
}

TEST(SceneDriver, KillLosesWhatAQuitWouldSave) {
    struct Saver : Component {
        void OnQuit() override { Files::WriteText(Device::current().dataPath() / "late", "saved"); }
    };
    test::SceneDriver driver;
    const auto data = Device::current().dataPath();
    Files::WriteText(data / "early", "saved");
    driver.root().AddChild("Saver").Add<Saver>();
    driver.Kill();
    // OnQuit did not run, while the earlier file stayed; Restart below quits in good order and
    // saves.
    EXPECT_EQ(Files::List(data), std::vector{data / "early"});

    driver.root().AddChild("Saver").Add<Saver>();
    driver.Restart();
    EXPECT_TRUE(Files::Exists(data / "late"));
}

}  // namespace
}  // namespace gorvex
