#include "platform/physics/rigid_body.h"

#include <cmath>
#include <optional>

#include <btBulletDynamicsCommon.h>
#include <glm/geometric.hpp>

#include "platform/scene/world.h"

namespace gorvex {
namespace {

// Bullet is tuned for things about a metre long.
constexpr float unitsPerMetre = 100;
// A body that has stayed this close to where it was for half a second of steps has come to rest. Its speed says
// little: one that lies on others shivers at several units a second.
constexpr float restingDrift = 1;     // units
constexpr float restingTurn = 0.02f;  // radians
constexpr int restingSteps = 25;
// Below these speeds for two seconds, a body and those that it touches fall asleep in the simulation, as a pile of
// balls must: its shiver never dies away alone. In metres and radians a second.
constexpr float sleepingSpeed = 0.5f;
constexpr float sleepingSpin = 1;

btVector3 ToBullet(Vec3 v) {
    return {v.x, v.y, v.z};
}

Vec3 FromBullet(const btVector3& v) {
    return {v.x(), v.y(), v.z()};
}

btVector3 Metres(Vec3 units) {
    return ToBullet(units / unitsPerMetre);
}

btTransform Transform(Vec3 position, Vec3 angles) {
    const Affine turn = Affine::From({0, 0, 0}, angles, {1, 1, 1});
    const btMatrix3x3 rows(ToBullet(turn.x), ToBullet(turn.y), ToBullet(turn.z));
    return btTransform(rows.transpose(), Metres(position));
}

btTransform TransformOf(const Node& node) {
    return Transform(node.position(), node.pose().angles());
}

std::unique_ptr<btCollisionShape> MakeShape(const Shape& shape, float scale) {
    const btVector3 half = Metres(shape.size * (scale / 2));
    if (shape.kind == Shape::Kind::Sphere) return std::make_unique<btSphereShape>(half.x());
    if (shape.kind == Shape::Kind::Box) return std::make_unique<btBoxShape>(half);
    return std::make_unique<btCylinderShape>(half);
}

// Shared by the bodies, and gone with the last of them.
class Simulation : public Object {
public:
    static std::shared_ptr<Simulation> Join() {
        static std::weak_ptr<Simulation> running;
        std::shared_ptr<Simulation> simulation = running.lock();
        if (!simulation) running = simulation = std::make_shared<Simulation>();
        return simulation;
    }

    Simulation() {
        // Only what moves needs its bounds again; whatever is moved from outside is woken first.
        world_.setForceUpdateAllAabbs(false);
        World::current().onPhysicsStep.Add(*this, [this] {
            onBeforeStep();
            // A step in which every body sleeps changes nothing, yet would go through every pair of neighbours.
            if (IsAnyAwake()) world_.stepSimulation(Time::physicsStep, 0);
        });
    }

    btDiscreteDynamicsWorld& world() { return world_; }

    Event<> onBeforeStep;
    // A floor that turns away or a wall that pushes would leave a sleeping body where it was, so a moving kinematic
    // body wakes them all.
    Event<> onWake;

private:
    bool IsAnyAwake() const {
        const btCollisionObjectArray& bodies = world_.getCollisionObjectArray();
        for (int i = 0; i < bodies.size(); ++i) {
            if (bodies[i]->isActive()) return true;
        }
        return false;
    }

    static btDefaultCollisionConstructionInfo SmallPools() {
        btDefaultCollisionConstructionInfo pools;
        pools.m_defaultMaxPersistentManifoldPoolSize = 256;
        pools.m_defaultMaxCollisionAlgorithmPoolSize = 256;
        return pools;
    }

    btDefaultCollisionConfiguration configuration_{SmallPools()};
    btCollisionDispatcher dispatcher_{&configuration_};
    btDbvtBroadphase broadphase_;
    btSequentialImpulseConstraintSolver solver_;
    btDiscreteDynamicsWorld world_{&dispatcher_, &broadphase_, &solver_, &configuration_};
};

}  // namespace

struct RigidBody::Body : Object {
    Body(Node& node, const BodySpec& spec) : node(node), motion(spec.motion), previous(TransformOf(node)) {
        BuildShape(spec);
        rigid.emplace(Construction(spec));
        rigid->setSleepingThresholds(sleepingSpeed, sleepingSpin);
        // A kinematic body that is awake wakes whatever touches it at every step, so it sleeps as well while it is
        // not moved.
        if (motion == BodySpec::Motion::Kinematic) rigid->setCollisionFlags(btCollisionObject::CF_KINEMATIC_OBJECT);
        if (spec.shapes.empty()) {
            simulation->world().addRigidBody(&*rigid, 0, 0);
        } else {
            simulation->world().addRigidBody(&*rigid);
        }
        rigid->setGravity(Metres(spec.gravity));
        shown = node.pose();
        simulation->onBeforeStep.Add(*this, [this] { TakePose(); });
        simulation->onWake.Add(*this, [this] { Wake(); });
    }

    ~Body() override { simulation->world().removeRigidBody(&*rigid); }

    void BuildShape(const BodySpec& spec) {
        const float scale = glm::length(node.pose().x);
        for (const Shape& shape : spec.shapes.empty() ? std::vector{Shape::Sphere(1)} : spec.shapes) {
            parts.push_back(MakeShape(shape, scale));
            whole.addChildShape(Transform(shape.at * scale, shape.angles), parts.back().get());
        }
    }

    btRigidBody::btRigidBodyConstructionInfo Construction(const BodySpec& spec) {
        const float mass = motion == BodySpec::Motion::Dynamic ? spec.mass : 0;
        // A compound's own figure is that of its bounding box, which makes a ball roll like a crate.
        btVector3 inertia;
        (parts.size() == 1 ? *parts.front() : whole).calculateLocalInertia(mass, inertia);
        if (spec.inertia && mass > 0) inertia = Metres(Vec3{*spec.inertia}) / unitsPerMetre;

        btRigidBody::btRigidBodyConstructionInfo info(mass, nullptr, &whole, inertia);
        info.m_startWorldTransform = previous;
        info.m_linearDamping = 1 - std::exp(-spec.drag);
        info.m_angularDamping = 1 - std::exp(-spec.angularDrag);
        info.m_friction = spec.friction;
        info.m_rollingFriction = info.m_spinningFriction = spec.rollingFriction / unitsPerMetre;
        info.m_restitution = spec.bounciness;
        return info;
    }

    bool WasMoved() const {
        const Affine& pose = node.pose();
        return pose.origin != shown.origin || pose.x != shown.x || pose.y != shown.y;
    }

    // One that sleeps, or has lain still for a while, asks for no frames of its own; whatever moves it next comes
    // with frames of its own.
    bool isResting() const {
        if (motion != BodySpec::Motion::Dynamic) return true;
        return !rigid->isActive() || stillSteps >= restingSteps;
    }

    void CountStillSteps() {
        const btTransform& now = rigid->getWorldTransform();
        const bool still = (now.getOrigin() - restingAt.getOrigin()).length() * unitsPerMetre < restingDrift &&
                           now.getRotation().angleShortestPath(restingAt.getRotation()) < restingTurn;
        if (still) {
            ++stillSteps;
        } else {
            restingAt = now;
            stillSteps = 0;
        }
    }

    void Wake() {
        rigid->activate(true);
        stillSteps = 0;
    }

    void TakePose() {
        if (motion == BodySpec::Motion::Kinematic && WasMoved()) {
            const btTransform now = TransformOf(node);
            if (!(now == rigid->getWorldTransform())) simulation->onWake();
            rigid->setWorldTransform(now);
            shown = node.pose();
        } else if (motion == BodySpec::Motion::Dynamic && WasMoved()) {
            rigid->setCenterOfMassTransform(TransformOf(node));
            Wake();
            shown = node.pose();
            shownAtRest.reset();
        }
        previous = rigid->getWorldTransform();
        CountStillSteps();
    }

    // Between the last two steps, since frames and steps do not come at the same rate.
    void ShowPose() {
        if (motion != BodySpec::Motion::Dynamic || WasMoved()) return;
        const btTransform& latest = rigid->getWorldTransform();
        // Where the last step moved it not at all, the node shows that pose already after one frame.
        if (previous == latest && shownAtRest && *shownAtRest == latest) return;
        shownAtRest = previous == latest ? std::optional(latest) : std::nullopt;
        const auto t = static_cast<float>(std::fmod(Time::now(), Time::physicsStep) / Time::physicsStep);
        const btMatrix3x3 turn(previous.getRotation().slerp(latest.getRotation(), t).normalized());
        const Affine axes{FromBullet(turn.getColumn(0)), FromBullet(turn.getColumn(1)), FromBullet(turn.getColumn(2))};
        node.SetPosition(FromBullet(previous.getOrigin().lerp(latest.getOrigin(), t)) * unitsPerMetre);
        node.SetAngles(axes.angles());
        shown = node.pose();
    }

    Node& node;
    BodySpec::Motion motion;
    std::shared_ptr<Simulation> simulation = Simulation::Join();
    std::vector<std::unique_ptr<btCollisionShape>> parts;
    btCompoundShape whole;
    std::optional<btRigidBody> rigid;
    btTransform previous;
    Affine shown;
    btTransform restingAt = btTransform::getIdentity();
    int stillSteps = 0;
    std::optional<btTransform> shownAtRest;  // the pose of the last step, once the node shows it
};

RigidBody::RigidBody(BodySpec spec) : spec_(std::move(spec)) {}

RigidBody::~RigidBody() = default;

void RigidBody::SetIsKinematic(bool kinematic) {
    if (kinematic == isKinematic()) return;
    spec_.motion = kinematic ? BodySpec::Motion::Kinematic : BodySpec::Motion::Dynamic;
    if (body_) OnEnable();
}

void RigidBody::AddForce(Vec3 force) {
    if (!body_) return;
    body_->Wake();
    body_->rigid->applyCentralForce(Metres(force));
}

void RigidBody::AddTorque(Vec3 torque) {
    if (!body_) return;
    body_->Wake();
    body_->rigid->applyTorque(Metres(torque) / unitsPerMetre);
}

Vec3 RigidBody::velocity() const {
    return body_ ? FromBullet(body_->rigid->getLinearVelocity()) * unitsPerMetre : Vec3{0, 0, 0};
}

void RigidBody::SetVelocity(Vec3 velocity) {
    if (!body_) return;
    body_->Wake();
    body_->rigid->setLinearVelocity(Metres(velocity));
}

void RigidBody::OnEnable() {
    body_ = std::make_unique<Body>(node(), spec_);
}

void RigidBody::OnDisable() {
    body_.reset();
}

Wakeup RigidBody::NextWork() {
    return body_ && !body_->isResting() ? Wakeup::Now() : Wakeup::Never();
}

void RigidBody::Update() {
    body_->ShowPose();
}

}  // namespace gorvex
