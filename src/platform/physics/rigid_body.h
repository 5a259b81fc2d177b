// A node that takes part in the physics while it is shown. Lengths are world units; the simulation runs only while
// there are bodies.
#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "platform/scene/component.h"

namespace gorvex {

// In the space of the body's node. A cylinder stands along y.
struct Shape {
    enum class Kind { Sphere, Box, Cylinder };

    static Shape Sphere(float radius, Vec3 at = {0, 0, 0}) { return {Kind::Sphere, Vec3{2 * radius}, at}; }
    static Shape Box(Vec3 size, Vec3 at = {0, 0, 0}, Vec3 angles = {0, 0, 0}) { return {Kind::Box, size, at, angles}; }
    static Shape Cylinder(float radius, float height, Vec3 at = {0, 0, 0}, Vec3 angles = {0, 0, 0}) {
        return {Kind::Cylinder, {2 * radius, height, 2 * radius}, at, angles};
    }

    Kind kind = Kind::Sphere;
    Vec3 size{1, 1, 1};
    Vec3 at{0, 0, 0};
    Vec3 angles{0, 0, 0};
};

struct BodySpec {
    // A dynamic body moves its node, and jumps to wherever else the node is put. A kinematic one follows its node and
    // pushes what is in the way. A static one stays where it was shown.
    enum class Motion { Dynamic, Kinematic, Static };

    Motion motion = Motion::Dynamic;
    std::vector<Shape> shapes;  // none: it touches nothing
    float mass = 1;
    std::optional<float> inertia;  // about every axis; none: that of the shapes
    Vec3 gravity{0, -2000, 0};
    float drag = 0;  // rates at which speed and spin die away, a second
    float angularDrag = 0.05f;
    float friction = 0.6f;  // these two are multiplied by the other body's
    float bounciness = 0.5f;
    // How far ahead of its lowest point a rolling or spinning body is held back, in units, taken with the other body's
    // friction. Without it a ball rolls on for as long as nothing stops it.
    float rollingFriction = 0;
};

class RigidBody : public Component {
public:
    explicit RigidBody(BodySpec spec);
    ~RigidBody() override;

    bool isKinematic() const { return spec_.motion == BodySpec::Motion::Kinematic; }
    void SetIsKinematic(bool kinematic);

    // In world directions, for the length of the next step. All of these do nothing while the body is hidden.
    void AddForce(Vec3 force);
    void AddTorque(Vec3 torque);
    Vec3 velocity() const;
    void SetVelocity(Vec3 velocity);

private:
    struct Body;

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    Wakeup NextWork() override;

    BodySpec spec_;
    std::unique_ptr<Body> body_;
};

}  // namespace gorvex
