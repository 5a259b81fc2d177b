// The second generation of falling feathers: a steady fall of rigid bodies, blown about and seen in perspective.
#pragma once

#include "platform/physics/rigid_body.h"

namespace gorvex {

class Feather_vol2 : public Component {
public:
    static constexpr float INIT_SPEED_Y = -800;

    // Its root is hidden: the spawner shows each copy.
    static void Template(Node& root);

    float fadeSpeed = 2;
    Vec3 forceNow{0, INIT_SPEED_Y, 0};
    float gravity = 100;

private:
    void Wake() override;
    void Update() override;
    Wakeup NextWork() override { return isMove_ ? Wakeup::Now() : Wakeup::Never(); }
    Routine Live();

    Ref<RigidBody> rigidbody_;
    bool isMove_ = false;
};

class FeatherSpawn_vol2 : public Component {
public:
    static Ref<Node> AddChild(const Ref<Node>& parent, const Layout& layout, bool resetTransform);

    void Spawn(int index);

    Layout featherTemplate;  // unset: the built-in feather
};

// Lets a feather fall every 0.4 s from when it is first shown until it is first hidden.
class FeatherManager_vol2 : public Component {
public:
    // The manager with its camera and its child "FeatherSpawn_vol2".
    static void Template(Node& root);

private:
    void Start() override;
    Routine SpawnForever(Ref<FeatherSpawn_vol2> spawner);
};

// Widens the camera's view on a very tall screen.
class CameraFeather_vol2 : public Component {
    void Start() override;
};

}  // namespace gorvex
