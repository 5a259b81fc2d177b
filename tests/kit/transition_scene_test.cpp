/*
 * Follows screen changes made through TransitionScene: the history they leave, requests that
 * arrive while one is running, and the advert and upload that happen on the way. The fixture
 * registers simple screens and replaces the hooks with ones that append a word to calls, so that
 * string shows both which hooks ran and in what order. Go starts a change, waits until it is over
 * and returns the seconds it took.
 */
#include "kit/transition_scene.h"

#include <gtest/gtest.h>

#include "kit/global_data.h"
#include "kit/kit_hooks.h"
#include "kit/screen_layout.h"
#include "support/scene/scene_driver.h"

namespace gorvex::test {
namespace {

// The text is taken by value because the routine may run on after the caller's temporary is gone.
// The string behind calls has to outlive the routine.
Routine Note(std::string* calls, std::string call) {
    *calls += call;
    co_await Seconds(1);
}

Routine Fail() {
    // Waiting a frame first makes the exception come out of a routine that is already under way.
    co_await NextFrame();
    throw std::runtime_error("upload broke");
}

class Transition : public testing::Test {
protected:
    Transition() {
        for (const char* name : {"Title", "Gacha", "GameDuo"}) {
            scene.world().AddScreen(name, [](Node& root) { ui::Button(ui::Screen(root), {}); });
        }
        hooks.destroyBannerOrvane = [this] { calls += "banner "; };
        hooks.showInterstitial = [this] { return Note(&calls, "advert "); };
        hooks.sendGameData = [this](const Ref<Node>&) { return Note(&calls, "upload "); };
    }

    double Go(const std::string& name, bool dispInterstitial = false) {
        const double start = Time::now();
        TransitionScene::LoadLevel(name, dispInterstitial);
        scene.RunUntil([] { return !TransitionScene::isRunning(); });
        return Time::now() - start;
    }

    SceneDriver scene;
    KitHooks& hooks = KitHooks::instance();
    std::string calls;
};

TEST_F(Transition, RemembersTheLastTenScreens) {
    GlobalData::instance().config.layoutDUO = true;
    // Fills the history with ten entries. The change to the game then pushes out the oldest, so
    // index 9 is still "Gacha" and index 10 is empty.
    for (int i = 0; i < 10; ++i) Go("Gacha");
    EXPECT_EQ(calls, "");
    // With layoutDUO set, the request for "Game" leads to "GameDuo", and the history holds that
    // resolved name.
    EXPECT_NEAR(Go("Game"), 1, 0.12);
    EXPECT_EQ(calls, "banner ");
    EXPECT_EQ(scene.world().screenName(), "GameDuo");
    EXPECT_EQ(TransitionScene::GetHistory(0), "GameDuo");
    EXPECT_TRUE(TransitionScene::IsBeforeScene("Gacha"));
    EXPECT_EQ(TransitionScene::GetHistory(9), "Gacha");
    EXPECT_EQ(TransitionScene::GetHistory(10), "");
}

TEST_F(Transition, ASecondRequestCountsOnlyOnceTheScreenHasChanged) {
    Go("Title");
    TransitionScene::LoadLevel("Gacha");
    EXPECT_FALSE(scene.CanTap("Button"));
    // After 0.3 seconds the old screen is still there, so the second request is dropped. Had it
    // counted, "Gacha" and not "Title" would be the screen before.
    scene.Run(0.3);
    Go("Gacha");
    EXPECT_TRUE(TransitionScene::IsBeforeScene("Title"));

    TransitionScene::LoadLevel("GameDuo");
    // After 0.8 seconds the new screen is in place although the change is still running, so this
    // request is accepted.
    scene.Run(0.8);
    Go("Title");
    EXPECT_TRUE(TransitionScene::IsBeforeScene("GameDuo"));
    EXPECT_TRUE(scene.CanTap("Button"));
}

TEST_F(Transition, ADoubleTapChangesTheScreenOnce) {
    scene.world().AddScreen(
        "Bonus", [](Node& root) { ui::Button(ui::Screen(root), {}, [] { TransitionScene::LoadLevel("Gacha"); }); });
    Go("Bonus");
    const Vec2 button = scene.PointOn(scene.Find("Button"));
    scene.TapAt(button);
    // Taps the same point without looking for the button again, as a finger would.
    scene.TapAt(button);
    scene.RunUntil([] { return !TransitionScene::isRunning(); });
    EXPECT_EQ(TransitionScene::GetHistory(0), "Gacha");
    EXPECT_TRUE(TransitionScene::IsBeforeScene("Bonus")) << "a second draw would come from the prize machine";
}

TEST_F(Transition, ShowsTheAdvertAndUploadsBehindTheCover) {
    hooks.isReadyInterstitial = [] { return true; };
    TransitionScene::LoadLevel("Title", true);
    // The advert and the upload take a second each, so after two seconds the loading can't be over
    // yet.
    scene.Run(2);
    EXPECT_TRUE(TransitionScene::isLoading());
    scene.Shot("transition");
    scene.RunUntil([] { return !TransitionScene::isLoading(); }, 1);
    EXPECT_EQ(calls, "banner advert upload ");
}

TEST_F(Transition, GoesOnWithoutAnAnswerAndAfterAFailure) {
    KitHooks::ReadyCallback late;
    // Keeps the callback without answering. The change gives up waiting and ends after about 6
    // seconds instead of the usual one.
    hooks.readyInterstitial = [&](KitHooks::ReadyCallback onFinish) { late = std::move(onFinish); };
    hooks.serverSwitch = [](const std::string& key) { return key == "disable_send_in_title"; };
    EXPECT_NEAR(Go("Title", true), 6, 0.15);
    EXPECT_EQ(calls, "banner ");
    // The answer arrives when the change is long over and must do no harm.
    late(true);

    hooks.serverSwitch = [](const std::string&) { return false; };
    hooks.sendGameData = [](const Ref<Node>&) { return Fail(); };
    Go("Title");
    Go("Nowhere");
    // One error comes from the failed upload and one from the unknown screen. Neither may leave
    // the cover up, so the button can still be tapped.
    EXPECT_EQ(scene.TakeErrors().size(), 2);
    EXPECT_TRUE(scene.CanTap("Button"));
}

}  // namespace
}  // namespace gorvex::test
