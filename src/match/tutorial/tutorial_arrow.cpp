/*
 * Places the arrow by the kind of its target, then plays the matching clip and hides or shows the
 * arrow as touches come and go. Nothing runs before Init, and NextWork tells when Update is next
 * needed.
 */
#include "match/tutorial/tutorial_arrow.h"

#include "platform/scene/world.h"
#include "platform/ui/clip_player.h"

namespace gorvex {
namespace {

constexpr float comeBackTime = 3;
constexpr float buttonAngle = 90;

}  // namespace

void TutorialArrow::Init(Type type) {
    type_ = type;
    initialized_ = true;
    spriteArrow->flipX = spriteArrow->flipY = false;
    if (type == Type::Card) {
        node().SetLocalPosition(offsetCard);
        // Cancels the tilt of the parent card, so the arrow stands straight.
        node().SetLocalAngle(-node().parent()->localAngles().z);
    } else {
        node().SetLocalPosition(type == Type::ButtonPass ? offsetPass : offsetRule);
        rootArrow->SetLocalAngle(buttonAngle);
    }
}

// Hidden by a touch, the arrow comes back after a while without one.
Wakeup TutorialArrow::NextWork() {
    if (!initialized_) return Wakeup::Never();
    if (!isAnimated_) return Wakeup::Now();
    if (rootArrow->activeSelf()) return Wakeup::Never();
    // Only the rest of the wait: after 1 second without a touch, 2 remain.
    return World::current().isClockHeld() ? Wakeup::Never() : Wakeup::In(comeBackTime - timeNoInput_);
}

void TutorialArrow::Update() {
    if (!initialized_) return;
    if (!std::exchange(isAnimated_, true)) Get<ClipPlayer>()->Play(type_ == Type::Card ? clipDrag : clipTap);

    const Input& input = Input::current();
    if (input.isFingerDown() || input.WasPressed(Key::Escape)) {
        // The arrow at the rule button stays through touches.
        const bool enableHide = type_ != Type::ButtonRule;
        if (enableHide) rootArrow->SetActive(false);
        // A touch while the arrow is hidden starts the wait over.
        timeNoInput_ = 0;
    } else if (!rootArrow->activeSelf()) {
        timeNoInput_ += Time::deltaTime();
        if (timeNoInput_ > comeBackTime) rootArrow->SetActive(true);
    }
}

}  // namespace gorvex
