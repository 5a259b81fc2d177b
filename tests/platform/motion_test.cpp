#include <gtest/gtest.h>

#include "platform/physics/rigid_body.h"
#include "platform/ui/clip_player.h"
#include "platform/ui/particles.h"
#include "support/scene/scene_driver.h"

namespace gorvex::test {
namespace {

TEST(ClipPlayer, MovesAlongItsKeysAtItsSpeedAndRaisesEachEventOnce) {
    SceneDriver scene;
    scene.frameSeconds = 0.125;
    Node& moved = scene.root().AddChild("Moved");
    auto& player = scene.root().AddChild("Player").Add<ClipPlayer>();
    std::string events;
    player.Add(
        {.name = "Go",
         .tracks = {{.node = moved, .position = {{0, {0, 0}}, {1, {100, 0}}}, .active = {{0, true}, {1, false}}}},
         .events = {{0, [&] { events += "a"; }}, {0.5f, [&] { events += "b"; }}, {1, [&] { events += "c"; }}}});
    player.speed = 2;
    player.Play("Go");
    scene.Step(3);
    EXPECT_EQ(moved.localPosition().x, 75);
    EXPECT_TRUE(moved.activeSelf());
    scene.Step(3);
    EXPECT_FALSE(player.isPlaying() || moved.activeSelf());
    EXPECT_EQ(events, "abc");
    EXPECT_ANY_THROW(player.Play("Unknown"));
}

TEST(ParticleSystem, DiesOutAfterItsDuration) {
    SceneDriver scene;
    const auto particles = ui::Particles(scene.root(), {.burst = 5, .rate = 20, .duration = 1, .life = 0.5f});
    scene.Run(1.3);
    EXPECT_TRUE(particles->IsAlive());
    scene.Run(0.3);
    EXPECT_FALSE(particles->IsAlive());
}

TEST(RigidBody, ABallRestsOnAFloorThatCarriesIt) {
    SceneDriver scene;
    Node& floor = scene.root().AddChild("Floor");
    floor.Add<RigidBody>(BodySpec{.motion = BodySpec::Motion::Kinematic, .shapes = {Shape::Cylinder(300, 40)}});
    Node& ball = scene.root().AddChild("Ball", {0, 300});
    auto& body = ball.Add<RigidBody>(BodySpec{.shapes = {Shape::Sphere(45)}});
    scene.Step();
    EXPECT_EQ(scene.world().NextWork(), Wakeup::Now()) << "falling";
    scene.Run(2);
    EXPECT_NEAR(ball.position().y, 65, 3);
    EXPECT_EQ(scene.world().NextWork(), Wakeup::Never()) << "at rest, it asks a still screen for no frames";

    for (int y = 0; y <= 100; ++y) {
        floor.SetLocalPosition(Vec2{0, y});
        scene.Step();
    }
    scene.Run(1);
    EXPECT_NEAR(ball.position().y, 165, 3);

    ball.SetLocalPosition(Vec2{1000, 0});
    scene.Run(0.3);
    body.SetIsKinematic(true);
    const Vec3 held = ball.position();
    scene.Run(0.5);
    EXPECT_LT(held.y, -50);
    EXPECT_EQ(ball.position(), held);
}

}  // namespace
}  // namespace gorvex::test
