/*
 * Checks clip playback, particle lifetime and rigid bodies by advancing a scene in simulated time.
 * Each test builds its nodes in a scene driver, steps or runs it, then reads the resulting state.
 * The physics tests also read the world's next wakeup, which tells whether bodies still need
 * frames or have come to rest.
 */
#include <gtest/gtest.h>
#include <glm/geometric.hpp>

#include "platform/physics/rigid_body.h"
#include "platform/ui/clip_player.h"
#include "platform/ui/particles.h"
#include "support/scene/scene_driver.h"

namespace gorvex::test {
namespace {

TEST(ClipPlayer, MovesAlongItsKeysAtItsSpeedAndRaisesEachEventOnce) {
    SceneDriver scene;
    // At speed 2 a step advances the clip by 0.25. Three steps reach 0.75, hence x = 75; six pass
    // the end at 1. These fractions are exact in binary, so the position can be compared for
    // equality.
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
    // The last particles appear near second 1 and live half a second, so some remain at 1.3 and
    // none at 1.6.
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
    // Half the floor's height plus the ball's radius: 20 + 45 = 65.
    EXPECT_NEAR(ball.position().y, 65, 3);
    EXPECT_EQ(scene.world().NextWork(), Wakeup::Never()) << "at rest, it asks a still screen for no frames";

    // The floor rises one unit per step and must take the resting ball along, from 65 to 165.
    for (int y = 0; y <= 100; ++y) {
        floor.SetLocalPosition(Vec2{0, y});
        scene.Step();
    }
    scene.Run(1);
    EXPECT_NEAR(ball.position().y, 165, 3);

    // Beyond the floor's radius of 300 nothing holds the ball, so it falls until it is made
    // kinematic and must then stay exactly where it is.
    ball.SetLocalPosition(Vec2{1000, 0});
    scene.Run(0.3);
    body.SetIsKinematic(true);
    const Vec3 held = ball.position();
    scene.Run(0.5);
    EXPECT_LT(held.y, -50);
    EXPECT_EQ(ball.position(), held);
}

// Balls heaped on one another shiver without end unless they fall asleep; asleep, they must still wake when their
// floor turns under them.
TEST(RigidBody, APileFallsAsleepAndWakesWhenItsFloorTurns) {
    SceneDriver scene;
    Node& floor = scene.root().AddChild("Floor");
    BodySpec box{.motion = BodySpec::Motion::Kinematic, .shapes = {Shape::Box({400, 40, 400})}};
    // Walls stand at 220, half the plate (200) plus half a wall (20), so they enclose the plate
    // without overlapping it.
    for (const float side : {-220.f, 220.f}) {
        box.shapes.push_back(Shape::Box({40, 400, 400}, {side, 200, 0}));
        box.shapes.push_back(Shape::Box({400, 400, 40}, {0, 200, side}));
    }
    floor.Add<RigidBody>(box);
    std::vector<Ref<Node>> balls;
    for (int i = 0; i < 15; ++i) {
        // Five layers of three balls, 90 apart against a diameter of 80, so none touch at first.
        // The z shift alternates between layers, so no ball starts straight above another: ball 7
        // starts at (0, 300, 20), ball 10 at (0, 390, -20).
        const Vec3 at{static_cast<float>(i % 3 - 1) * 90, 120 + static_cast<float>(i / 3) * 90,
                      static_cast<float>(i % 2) * 40 - 20};
        Node& ball = scene.root().AddChild("Ball", at);
        ball.Add<RigidBody>(
            BodySpec{.shapes = {Shape::Sphere(40)}, .friction = 0.5f, .bounciness = 0.3f, .rollingFriction = 2});
        balls.emplace_back(ball);
    }
    scene.Run(10);
    EXPECT_EQ(scene.world().NextWork(), Wakeup::Never()) << "the pile has come to rest";

    const Vec3 before = balls.back()->position();
    floor.SetLocalAngles({0, 0, 30});
    scene.Run(0.1);
    EXPECT_EQ(scene.world().NextWork(), Wakeup::Now()) << "the turned floor wakes the pile";
    scene.Run(1);
    EXPECT_GT(glm::length(balls.back()->position() - before), 20);
}

}  // namespace
}  // namespace gorvex::test
