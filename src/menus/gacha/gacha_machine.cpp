/*
 * Plays the capsule sequence as a chain of routines in which Open waits for each step before it
 * starts the next. MoveUp spawns the capsules and then waits while PhysicsStep raises the body;
 * canMoveUp_ is the signal between the two. After the lever has engaged, DropBall brings ballDrop
 * to ballFinish, and OpenBall starts the opening from that same spot. The material given to
 * ballDrop at the start is read back in OpenBall, so both show one colour. Meanwhile GachaBall
 * projects its rigid body through the camera to place, scale and sort a flat view.
 */
#include "menus/gacha/gacha_machine.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>
#include <glm/trigonometric.hpp>

#include "kit/create_template.h"
#include "kit/sound_manager.h"
#include "platform/core/chance.h"
#include "platform/physics/rigid_body.h"
#include "platform/ui/sprite.h"

namespace gorvex {
namespace {

constexpr int secondRowFrom = 9;  // the capsules from here on follow after a pause
constexpr double secondRowDelay = 0.5;
constexpr double rollTime = 1;
constexpr float settleTime = 0.5f;
constexpr char openClip[] = "Take 003";
constexpr char effectClip[] = "GachaOpen";
constexpr float effectStart = 0.33f;
constexpr double openWait = 0.8;
constexpr float openingScale = 1.4f;  // the capsule swells as it opens
constexpr float growFromY = -400;
constexpr float growFrom = 0.01f;
constexpr float growTime = 1;
constexpr float pictureFadeTime = 0.5f;
constexpr float settleItemTime = 0.5f;

Vec3 RandomAngles() {
    return {Chance::Range(0.f, 360.f), Chance::Range(0.f, 360.f), Chance::Range(0.f, 360.f)};
}

Ref<Camera> CameraOf(const Node& node) {
    return node.GetInParents<Camera>();
}

}  // namespace

void CapsuleRenderer::SetMaterial(const std::string& material) {
    material_ = material;
    Get<Sprite>()->SetSpriteName(prefix + material);
}

// The view is a node of its own and does not inherit the body's active state, so Wake, OnEnable,
// OnDisable and OnDestroy pass each change on by hand.
void GachaBall::Wake() {
    view->SetActive(activeInHierarchy());
}

void GachaBall::OnEnable() {
    if (view) view->SetActive(true);
    // Places the view at once, so that it does not appear where it was last left.
    LateUpdate();
}

void GachaBall::OnDisable() {
    if (view) view->SetActive(false);
}

void GachaBall::OnDestroy() {
    if (view) view->Destroy();
}

// Without a camera, a view or a projection of the centre, the view keeps its last place and scale.
void GachaBall::LateUpdate() {
    const Ref<Camera> camera = CameraOf(node());
    if (!camera || !view) return;
    const auto seen = camera->Project(node().position());
    if (!seen) return;
    view->SetPosition(Vec3{seen->position, 0});
    view->SetLocalScale(seen->scale);
    // The seam turns with the body: the picture is turned to where its axis is seen.
    if (const auto tip = camera->Project(node().ToWorld({0, radius, 0}))) {
        const Vec2 axis = tip->position - seen->position;
        // An axis seen pointing straight up gives 0 degrees, one pointing left gives 90. When the
        // axis points almost at the camera its picture shrinks to a dot without a direction, so
        // the last angle stays.
        if (glm::length(axis) > 1e-3f) shell->SetLocalAngle(glm::degrees(std::atan2(-axis.x, axis.y)));
    }
    // With farZ 300 and nearZ -500, a capsule at camera depth -100 gets (300 + 100) / 800 = 0.5
    // and so draws at depth 20. The clamp keeps capsules outside that range within 0 to
    // depthRange.
    const float nearness = std::clamp((farZ - camera->node().ToLocal(node().position()).z) / (farZ - nearZ), 0.f, 1.f);
    view->widget()->depth = static_cast<int>(std::lround(nearness * depthRange));
}

// The column changes fastest: number 5 gets steps[2] and steps[1], which is {-100, 0, 100}. There
// are nine cells, so number 9 is back in the middle, where number 0 was.
Vec3 GachaMachine::GridOffset(int i) {
    constexpr float steps[] = {0, ballPitch, -ballPitch};
    return {steps[i % 3], 0, steps[(i / 3) % 3]};
}

void GachaMachine::Wake() {
    config_ = &GlobalData::instance().config;
}

void GachaMachine::SetRandomLook(Node& ball) const {
    if (!materials.empty()) {
        const std::string& material = materials[Chance::Range(0, static_cast<int>(materials.size()))];
        ball.Get<GachaBall>()->renderer->SetMaterial(material);
    }
    ball.SetLocalAngles(RandomAngles());
}

Routine GachaMachine::Open(CollectionManager::Item* item, bool isBonus) {
    // Only the pointer is kept, and OpenBall reads it at the end, so the item must outlive the
    // whole sequence.
    item_ = item;
    SetActive(true);
    textBonus->SetActive(isBonus);
    SetRandomLook(*ballDrop);
    if (!config_->gachaHiSpeed) {
        co_await MoveUp();
        co_await lever->StartInput();
        co_await DropBall();
        co_await OpenBall();
    } else {
        // Only the opening: the body stays out of sight under the veil.
        fadeOverMachine->SetOut();
        moveRoot->SetActive(false);
        ballDrop->SetActive(false);
        co_await OpenBall();
    }
    SetActive(false);
}

Routine GachaMachine::MoveUp() {
    moveRoot->SetLocalPosition(Vec3{0, moveupOffset, 0});
    const Vec3 spawnPoint = ballSpawn->position();
    for (int i = 0; i < ballNum; ++i) {
        const Ref<Node> ball = CreateTemplate::AddChild(node(), ballTemplate, false, "Capsule");
        ball->layer = ballSpawn->layer;
        ball->SetPosition(spawnPoint);
        // The grid offset is added in local space, so the rows follow the axes of the machine's
        // node and not those of the world.
        ball->SetLocalPosition(ball->localPosition() + GridOffset(i));
        SetRandomLook(*ball);
        ball->SetActive(true);
        balls_.push_back(ball);
        if (i > 0 && i % secondRowFrom == 0) co_await Seconds(secondRowDelay);
    }
    // Hands over to PhysicsStep, which clears the flag at the top. The body therefore stays down
    // until the last capsule has been spawned.
    canMoveUp_ = true;
    while (canMoveUp_) co_await NextFrame();
}

void GachaMachine::PhysicsStep() {
    if (!canMoveUp_) return;
    if (moveRoot->localPosition().y >= 0) {
        canMoveUp_ = false;
        return;
    }
    // From -700 at 700 a second the climb takes about one second. The height is tested before each
    // step, so the body may come to rest a fraction of a step above 0.
    moveRoot->SetLocalPosition(moveRoot->localPosition() + Vec3{0, moveupSpeed * Time::physicsStep, 0});
}

Routine GachaMachine::DropBall() {
    ballDummyDrop->SetActive(false);
    ballDrop->SetActive(true);
    co_await Seconds(rollTime);

    // Started without waiting, so the veil fades in while the capsule settles.
    StartRoutine(fadeOverMachine->ProcessFade(fadeOverMachine->alphaOut, fadeOverMachine->timeOut));
    // From here the tween moves the capsule; a body still under physics would pull against it.
    ballDrop->Get<RigidBody>()->SetIsKinematic(true);
    Vec3 position = ballDrop->localPosition();
    position.z = ballFinish->localPosition().z;
    ballDrop->SetLocalPosition(position);
    // The capsule has tumbled: it turns back the short way, whatever its angles say.
    Vec3 angles = ballDrop->localAngles();
    // The remainder lies between -180 and 180: 350 becomes -10 and 730 becomes 10, so no axis
    // turns more than half a turn on its way to 0.
    for (int i = 0; i < 3; ++i) angles[i] = std::remainder(angles[i], 360.f);
    ballDrop->SetLocalAngles(angles);
    co_await MyTween::Add(ballDrop, settleTime)
        .Move(ballFinish->localPosition(), MyTween::EaseLiner)
        .Rotate(Vec3{0, 0, 0}, MyTween::EaseLiner)
        .Finished();
    ballDrop->SetActive(false);
}

void GachaMachine::PlaceOpening() const {
    const Ref<Camera> camera = CameraOf(*ballFinish);
    const auto seen = camera ? camera->Project(ballFinish->position()) : std::nullopt;
    if (!seen) return;
    for (const Ref<Node>& node : {ballOpen, gachaOpen}) {
        node->SetPosition(Vec3{seen->position, 0});
        node->SetLocalScale(seen->scale * openingScale);
    }
}

Routine GachaMachine::OpenBall() {
    PlaceOpening();
    gachaOpen->SetActive(true);
    ballOpen->SetActive(true);
    const std::string& material = ballDrop->Get<GachaBall>()->renderer->material();
    for (const Ref<CapsuleRenderer>& renderer : ballOpen->GetAllInChildren<CapsuleRenderer>()) {
        renderer->SetMaterial(material);
    }
    ballOpen->Get<ClipPlayer>()->Play(openClip);
    gachaOpenAnime->Play(effectClip, effectStart);
    SoundManager::PlaySe(seOpenBall);
    SoundManager::Vibrate();
    co_await Seconds(openWait);

    Node& view = itemView->node();
    view.SetActive(true);
    itemView->SetItemSprite(item_->itemSet->atlas, item_->GetSpName());
    itemViewWidget->SetAlpha(0);
    MyTween::Add(itemViewWidget, pictureFadeTime).FadeIn(MyTween::EaseLiner);
    // Both are read before the view is shrunk and moved off: scale is where the growth ends, place
    // is where the last tween ends.
    const Vec3 place = view.localPosition();
    const Vec3 scale = view.localScale();
    view.SetLocalPosition(Vec3{0, growFromY, 0});
    view.SetLocalScale(scale * growFrom);
    MyTween::Add(view, growTime).Move(Vec3{0, 0, 0}).Scale(scale);
    co_await Seconds(growTime);
    // The wait above is on the clock and not on the tween, so the exact scale is set here whatever
    // the tween's last frame left.
    view.SetLocalScale(scale);

    gachaOpen->SetActive(false);
    co_await MyTween::Add(view, settleItemTime).Move(place, MyTween::EaseLiner).Finished();
}

}  // namespace gorvex
