/*
 * Runs tweens and background music against the scene's clock and compares positions, volumes and
 * handler counts at chosen moments. The Tween fixture moves a single node, and a new tween on it
 * takes over from the one before, handlers included. The Music fixture starts with a tune already
 * playing, so its tests begin with a change, a stop or a new setting. The frame length matters
 * wherever an exact position is expected.
 */
#include <gtest/gtest.h>

#include "kit/my_tween.h"
#include "kit/sound_manager.h"
#include "platform/services/unattended_desktop.h"
#include "support/scene/scene_driver.h"

namespace gorvex::test {
namespace {

class Tween : public testing::Test {
protected:
    float x() const { return node.localPosition().x; }

    SceneDriver scene;
    Node& node = scene.root().AddChild("Moved");
    int starts = 0;
    int finishes = 0;
    Action onStart = [this] { ++starts; };
    Action onFinish = [this] { ++finishes; };
};

TEST_F(Tween, CarriesTheOvershootOfItsDelayAndEndsJustShort) {
    scene.frameSeconds = 0.15;
    // The first step of 0.15 seconds uses up the delay of 0.1 and leaves 0.05 over. After the
    // second step 0.2 of the one second has passed, which puts the node at 20.
    MyTween::Add(node, 1, 0.1f).Move(Vec2{100, 0}, MyTween::EaseLiner);
    scene.Step();
    EXPECT_EQ(x(), 0);
    scene.Step();
    EXPECT_NEAR(x(), 20, 1e-3);

    node.SetLocalPosition(Vec2{0, 5});
    const MyTween& tween = MyTween::Move(node, {1024, 5, 0}, 0.3f);
    scene.Step(3);
    EXPECT_FALSE(tween.enabled());
    // The default easing ends 1/1024 short of the whole way, so a move of 1024 stops at 1023.
    EXPECT_EQ(node.localPosition(), (Vec3{1023, 5, 0}));
}

TEST_F(Tween, TellsAStillScreenWhenItsDelayEnds) {
    scene.Step();
    ASSERT_EQ(scene.world().NextWork(), Wakeup::Never());
    const MyTween& tween = MyTween::Add(node, 0.5f, 0.12f).Move(Vec2{100, 0});
    scene.Step();
    // While the delay runs nothing moves, so the scene may sleep, but it has to be told when to
    // wake: after the delay less the frame already spent.
    EXPECT_NEAR(scene.world().NextWork().seconds, 0.12 - scene.frameSeconds, 1e-3);
    scene.Run(0.12);
    EXPECT_EQ(scene.world().NextWork(), Wakeup::Now()) << "moving";
    scene.Run(0.5);
    EXPECT_FALSE(tween.enabled());
    EXPECT_EQ(scene.world().NextWork(), Wakeup::Never());
}

TEST_F(Tween, LoopsUntilStoppedAndTurnsBackOnce) {
    MyTween& tween = MyTween::Add(node, 0.2f, 0, MyTween::Loop::LOOP).Move(Vec2{100, 0});
    tween.OnStart.Add(onStart);
    tween.OnFinish.Add(onFinish);
    // One second covers several rounds of 0.2, yet they count as one start and no finish. Only
    // Stop finishes a loop, and a second Stop adds nothing.
    scene.Run(1);
    EXPECT_EQ(std::pair(starts, finishes), std::pair(1, 0));
    tween.Stop();
    tween.Stop();
    EXPECT_EQ(finishes, 1);

    node.SetLocalPosition(Vec2{0, 0});
    MyTween::Add(node, 0.5f, 0, MyTween::Loop::PING_PONG).Move(Vec2{100, 0}, MyTween::EaseLiner);
    scene.RunUntil([&] { return x() == 100; }, 1);
    // The earlier reference still serves here because the node's tween object is used again for
    // the new movement.
    scene.RunUntil([&] { return !tween.enabled(); }, 1);
    EXPECT_EQ(x(), 0);
}

TEST_F(Tween, KeepsHandlersForItsSuccessorAndLetsThemStartAnother) {
    MyTween::Move(node, {50, 0, 0}, 1).OnFinish.Add([this] {
        MyTween::Rotate(node, 90.f, 0.1f).OnFinish.Add(onFinish);
    });
    // Replaces the first tween before it ends, and Skip then runs the handler inherited from it.
    // That handler starts a rotation on the same node while the old tween is still finishing, so
    // finishes rises only after the rotation.
    MyTween::Add(node, 1).Move(Vec2{100, 0}, MyTween::EaseExpoIn).Skip();
    EXPECT_EQ(x(), 100);
    EXPECT_EQ(finishes, 0);
    scene.Run(0.2);
    EXPECT_EQ(finishes, 1);
}

TEST_F(Tween, StoppedOnItsWayBackLeavesTheNextOneRunningForwards) {
    MyTween::Add(node, 0.2f, 0, MyTween::Loop::PING_PONG).Move(Vec2{10, 0});
    // At 0.3 seconds the node is on its way back. The direction must not be carried over to the
    // next tween, which would otherwise end at its start.
    scene.Run(0.3);
    MyTween::Stop(node);
    MyTween::Add(node, 0.1f).Move(Vec2{100, 0}, MyTween::EaseLiner);
    scene.Run(0.2);
    EXPECT_EQ(x(), 100);
}

class Music : public testing::Test {
protected:
    Music() { SoundManager::PlayBGM("bgm_title"); }
    // Gives an empty name when a clip is loaded but not playing, so silence can be told from a
    // tune.
    std::string tune() const { return source.clip && source.isPlaying() ? source.clip->name() : ""; }

    SceneDriver scene;
    AudioSource& source = SoundManager::instance()->sourceBgm();
};

TEST_F(Music, ChangesThroughSilence) {
    SoundManager::PlayBGM("bgm_option");
    // The old tune fades for half a second and the new one rises for another half. At 0.25 the
    // volume is about 0.5, at 0.55 the new tune is at about 0.1, and at 1.05 it is full.
    scene.Run(0.25);
    EXPECT_EQ(tune(), "bgm_title");
    EXPECT_NEAR(source.volume, 0.5, 0.05);
    scene.Run(0.3);
    EXPECT_EQ(tune(), "bgm_option");
    EXPECT_LT(source.volume, 0.15);
    scene.Run(0.5);
    EXPECT_EQ(source.volume, 1);
}

TEST_F(Music, ANewRequestDropsWhatARunningFadeWouldHaveDone) {
    // The first request wants the tune that is fading out, the second another one. In both cases
    // the stop that was pending must not silence the music later.
    for (const char* next : {"bgm_title", "bgm_option"}) {
        SoundManager::StopBGM(0.5f);
        scene.Run(0.2);
        SoundManager::PlayBGM(next);
        EXPECT_EQ(tune(), next);
        scene.Run(1);
        EXPECT_EQ(tune(), next);
        EXPECT_EQ(source.volume, 1);
    }
    SoundManager::PlayBGM("bgm_title");
    scene.Run(0.2);
    // Stopping at once also cancels the change under way, or the next tune would start after the
    // stop.
    SoundManager::StopBGM(0);
    scene.Run(1);
    EXPECT_EQ(tune(), "");
}

TEST_F(Music, FollowsTheSettingsAndOutlivesScreens) {
    scene.Show([](Node& root) { root.AddChild("Copy").Add<SoundManager>(); });
    EXPECT_FALSE(scene.IsShown("Copy"));
    EXPECT_EQ(tune(), "bgm_title");

    GlobalData::Config& config = GlobalData::instance().config;
    config.sound = false;
    SoundManager::PlaySe("se_click");
    SoundManager::PlayBGM("bgm_option");
    SoundManager::Vibrate();
    config.vibration = true;
    SoundManager::Vibrate();
    scene.Run(1);
    // With sound off, neither the effect nor the new tune reaches the audio history. Vibration has
    // its own setting, so just the second call counts.
    EXPECT_EQ(Audio::history().back(), "bgm_title");
    EXPECT_EQ(UnattendedDesktop::current().vibrations, 1);
}

}  // namespace
}  // namespace gorvex::test
