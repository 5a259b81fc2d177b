// The machine's lever: a handle that the player drags to the right until it engages. While it is held the floor
// under the capsules turns with it and shakes; while nobody holds it a ghost handle shows the way.
#pragma once

#include <string>

#include "kit/my_tween.h"

namespace gorvex {

class GachaLever : public Component {
public:
    static constexpr float triggerX = 170;
    static constexpr float endX = 200;
    static constexpr float floorTurn = 60;  // degrees, with the handle at its end

    // Ends when the handle has reached the trigger and snapped to its end.
    Routine StartInput();

    // The handle's gestures; x is the horizontal movement in world units.
    void OnFingerDown();
    void OnDrag(float x);
    void OnFingerUp();

    bool waitInput() const { return waitInput_; }
    bool canMoveFloor() const { return canMoveFloor_; }
    Vec3 leverPosStart() const { return leverPosStart_; }
    // About the up axis, for a handle at this local x.
    float FloorAngle(float leverX) const;

    Ref<Node> lever;  // with a collider
    Ref<Node> ghost;
    std::string seLeverMove = "se_lever_move";
    std::string seLeverOn = "se_lever_on";
    Ref<Node> floor;
    float floorJitter = 2;  // how far the turning floor shakes, in units

private:
    void Wake() override;
    void PhysicsStep() override;
    // The floor follows the lever, which moves only by the finger or a tween.
    Wakeup NextWork() override { return Wakeup::Never(); }

    void StartHint();
    void StopHint();
    void ShowHint();
    void SetCollider(bool enabled) const;

    Ref<Node> leverT_;
    Vec3 leverPosStart_{0, 0, 0};
    Vec3 leverPosEnd_{0, 0, 0};
    Vec3 leverPosTrigger_{0, 0, 0};
    Vec3 floorPosStart_{0, 0, 0};
    Ref<MyTween> tween_;
    RoutineHandle hint_;
    bool waitInput_ = false;
    bool canMoveFloor_ = false;
};

}  // namespace gorvex
