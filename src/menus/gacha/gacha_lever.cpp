/*
 * Lets the player pull the machine's lever and turns the floor with it. StartInput opens the lever
 * to touch and waits on waitInput_, which OnDrag clears at the trigger; the lever then snaps to
 * its end by itself. PhysicsStep follows the lever's position, so a drag, a bounce back and the
 * snap turn the floor alike until canMoveFloor_ is cleared.
 */
#include "menus/gacha/gacha_lever.h"

#include <algorithm>
#include <cmath>

#include "kit/sound_manager.h"
#include "platform/core/chance.h"
#include "platform/scene/collider.h"

namespace gorvex {
namespace {

constexpr double hintDelay = 2;
constexpr double hintPeriod = 1.5;
constexpr float hintTime = 0.8f;
constexpr float snapTime = 0.5f;
constexpr float returnTime = 0.8f;
constexpr float grabSlack = 10;  // past the trigger, so a quick drag does not stop short of it

bool IsSePlaying() {
    const Ref<SoundManager> sound = SoundManager::instance();
    return sound && sound->sourceSe().isPlaying();
}

}  // namespace

void GachaLever::Wake() {
    leverT_ = lever;
    // Trigger and end are measured from here, so the lever must stand at rest when Wake runs.
    leverPosStart_ = leverT_->localPosition();
    leverPosEnd_ = leverPosStart_ + Vec3{endX, 0, 0};
    leverPosTrigger_ = leverPosStart_ + Vec3{triggerX, 0, 0};
    floorPosStart_ = floor->localPosition();
    SetCollider(false);
    Collider& handle = *lever->collider();
    handle.onPress.Add(*this, [this](bool down) { down ? OnFingerDown() : OnFingerUp(); });
    handle.onDrag.Add(*this,
                      [this](const DragEvent& drag) { OnDrag(drag.delta.x * World::current().unitsPerPixel()); });
}

void GachaLever::SetCollider(bool enabled) const {
    lever->collider()->SetEnabled(enabled);
}

Routine GachaLever::StartInput() {
    canMoveFloor_ = true;
    SetCollider(true);
    StartHint();
    waitInput_ = true;
    while (waitInput_) co_await NextFrame();

    SetCollider(false);
    StopHint();
    // The drag sound may still be running, so it is cut before seLeverOn starts.
    if (IsSePlaying()) SoundManager::StopSe();
    SoundManager::PlaySe(seLeverOn);
    co_await MyTween::Add(leverT_, snapTime).Move(leverPosEnd_).Finished();
    leverT_->SetLocalPosition(leverPosEnd_);
    canMoveFloor_ = false;
}

void GachaLever::OnFingerDown() {
    if (!waitInput_) return;
    StopHint();
    // A bounce back still under way would pull the lever against the finger.
    if (tween_ && tween_->enabled()) tween_->Cancel();
}

void GachaLever::OnDrag(float x) {
    if (!waitInput_) return;
    Vec3 position = leverT_->localPosition();
    position.x = std::clamp(position.x + x, leverPosStart_.x, leverPosTrigger_.x + grabSlack);
    leverT_->SetLocalPosition(position);
    if (position.x >= leverPosTrigger_.x) {
        waitInput_ = false;
    } else if (std::abs(x) > 1 && !IsSePlaying()) {
        SoundManager::PlaySe(seLeverMove);
    }
}

void GachaLever::OnFingerUp() {
    if (!waitInput_) return;
    StartHint();
    tween_ = MyTween::Add(leverT_, returnTime).Move(leverPosStart_, MyTween::EaseBounceOut);
}

void GachaLever::StartHint() {
    hint_.Stop();
    hint_ = InvokeRepeating(hintDelay, hintPeriod, [this] { ShowHint(); });
}

void GachaLever::StopHint() {
    hint_.Stop();
    MyTween::Stop(ghost);
    ghost->SetActive(false);
}

void GachaLever::ShowHint() {
    ghost->SetActive(true);
    ghost->SetLocalPosition(leverPosStart_);
    MyTween::Add(ghost, hintTime).Move(leverPosEnd_, MyTween::EaseOutSine);
}

float GachaLever::FloorAngle(float leverX) const {
    // Halfway to endX gives half of floorTurn; beyond either end the angle stays at 0 or
    // floorTurn.
    const float t = std::clamp((leverX - leverPosStart_.x) / endX, 0.f, 1.f);
    return std::lerp(0.f, floorTurn, t);
}

void GachaLever::PhysicsStep() {
    if (!canMoveFloor_) return;
    const Vec3 angles{0, FloorAngle(leverT_->localPosition().x), 0};
    // With the lever still, the floor is left alone, so it shakes only while it turns.
    if (angles == floor->localAngles()) return;
    floor->SetLocalAngles(angles);
    const glm::vec2 shake = Chance::InsideUnitCircle() * floorJitter;
    // Each shake starts from the rest position, so the offsets do not add up and the floor cannot
    // drift.
    floor->SetLocalPosition(floorPosStart_ + Vec3{shake.x, shake.y, 0});
}

}  // namespace gorvex
