/*
 * Keeps feathers falling, moved by forces instead of a clip. The manager's endless routine calls
 * the spawner, which makes a hidden feather, places it and shows it. The feather's Live then fades
 * it in, pushes it, changes the wind once, fades it out and destroys it. Live and Update share
 * forceNow and isMove_: Live sets them, and Update applies the force while isMove_ is true.
 */
#include "kit/effects/feather_vol2.h"

#include <cmath>

#include "kit/create_template.h"
#include "kit/effects/feather.h"
#include "platform/core/chance.h"
#include "platform/graphics/resources.h"
#include "platform/scene/world.h"
#include "platform/ui/mesh.h"

namespace gorvex {
namespace {

constexpr char spawnerName[] = "FeatherSpawn_vol2";
constexpr float spawnPeriod = 0.4f;

float Between(float min, float max) {
    return Chance::Range(min, max);
}

}  // namespace

void Feather_vol2::Template(Node& root) {
    root.name = "featherBase";
    root.SetActive(false);
    // Angle and size are drawn when the template runs, so one feather differs from the next.
    root.SetLocalAngle(Between(40, 140));
    root.Add<Mesh>().SetQuad(*Resources::LoadAtlas("common"), "feather", Between(13, 19));
    // The body has no gravity of its own; the fall comes from the forces in Live and Update.
    root.Add<RigidBody>(BodySpec{.mass = 0.7f, .inertia = 0.8f, .gravity = {0, 0, 0}, .drag = 1.1f});
    root.Add<Feather_vol2>();
}

void Feather_vol2::Wake() {
    rigidbody_ = Get<RigidBody>();
    StartRoutine(Live());
}

void Feather_vol2::Update() {
    // A force lasts one step whatever the frame rate, so it is weighed by the frame's length.
    if (isMove_) rigidbody_->AddForce(forceNow * Time::deltaTime());
}

Routine Feather_vol2::Live() {
    co_await FadeFeather(node(), 0, 1, fadeSpeed);

    const float sideways = Between(-200, 200);
    // The stronger the sideways force, the weaker the downward one. With sideways at 150, gravity
    // becomes -50 and forceNow (150, -750, 0); with 0 it is (0, -900, 0).
    gravity -= std::abs(sideways);
    forceNow += Vec3{sideways, -gravity, 0};
    // A single push to start the fall, so it is not weighed by the frame's length as the lasting
    // force is.
    rigidbody_->AddForce({0, INIT_SPEED_Y, 0});
    rigidbody_->AddTorque({Between(0, 80), Between(-10, 10), Between(-40, 20)});
    // Also turns NextWork from Never to Now, so Update works from here on.
    isMove_ = true;
    co_await Seconds(Between(1.5f, 2.5f));

    // Added to the force that already acts, so the feather goes on falling while the gust pushes
    // it aside.
    forceNow += Vec3{Between(-1200, 1200), Between(-50, 50), 0};
    rigidbody_->AddTorque({Between(-40, 40), Between(-40, 40), Between(-10, 10)});
    co_await Seconds(3);

    // isMove_ stays true, so the feather still moves during this last half second. Its whole life
    // is about 5.5 to 6.5 s.
    co_await FadeFeather(node(), 1, 0, fadeSpeed);
    node().Destroy();
}

Ref<Node> FeatherSpawn_vol2::AddChild(const Ref<Node>& parent, const Layout& layout, bool resetTransform) {
    return CreateTemplate::AddChild(parent, layout, resetTransform);
}

void FeatherSpawn_vol2::Spawn(int index) {
    // A layout set before the first call is kept.
    if (!featherTemplate) featherTemplate = Feather_vol2::Template;
    const Ref<Node> feather = AddChild(node(), featherTemplate, false);
    // Placed while still hidden, so that it first appears in its column.
    PlaceFeather(*feather, index, {20, 15}, {-40, 60});
    feather->SetActive(true);
}

void FeatherManager_vol2::Template(Node& root) {
    root.Add<Camera>().eye = {0, 4, -135};
    root.Add<CameraFeather_vol2>();
    root.AddChild(spawnerName).Add<FeatherSpawn_vol2>();
    root.Add<FeatherManager_vol2>();
}

void FeatherManager_vol2::Start() {
    StartRoutine(SpawnForever(node().Find(spawnerName)->Get<FeatherSpawn_vol2>()));
}

Routine FeatherManager_vol2::SpawnForever(Ref<FeatherSpawn_vol2> spawner) {
    for (int index = 0;; ++index) {
        // The index may grow without a bound, because PlaceFeather folds it into five columns.
        spawner->Spawn(index);
        co_await Seconds(spawnPeriod);
    }
}

void CameraFeather_vol2::Start() {
    const Vec2 screen = World::current().screenSize();
    const float aspect = screen.y / screen.x;
    // A screen of 1080 by 2400 has an aspect of 2.22 and gets about 64.4. Up to 2 the camera keeps
    // its own value.
    if (aspect > 2) Get<Camera>()->fieldOfView = (aspect - 2) * 20 + 60;
}

}  // namespace gorvex
