#include "kit/parts/swipe_move.h"

#include <cmath>
#include <utility>

#include "platform/scene/world.h"

namespace gorvex {

void SwipeMove::Wake() {
    springPosition_ = target->Add<SpringPosition>();
    springPosition_->goal = {0, target->localPosition().y, target->localPosition().z};
    springPosition_->SetEnabled(false);
    if (Collider* collider = node().collider()) {
        collider->onDrag.Add(*this, [this](const DragEvent& drag) { OnDrag(drag); });
    }
}

void SwipeMove::OnDrag(const DragEvent& drag) {
    if (!isLive()) return;
    const float unitsPerPixel = World::current().unitsPerPixel();
    if (drag.phase == DragEvent::Phase::Began) {
        const float y = drag.start.y * unitsPerPixel;
        isStartedOutside_ = isEnableDragArea && (y < dragAreaMin || y > dragAreaMax);
    }
    if (isStartedOutside_) return;
    if (drag.phase == DragEvent::Phase::Ended) return EndDrag();

    // A spring that is still pulling would fight the finger.
    springPosition_->SetEnabled(false);
    target->SetLocalPosition(target->localPosition() + Vec3{drag.delta.x * unitsPerPixel, 0, 0});
    moveable_ = std::abs(target->localPosition().x - springPosition_->goal.x) > movePageThreshold;
}

void SwipeMove::EndDrag() {
    if (!std::exchange(moveable_, false)) {
        springPosition_->SetEnabled(true);
    } else if (onMove) {
        onMove(target->localPosition().x < springPosition_->goal.x ? 1 : -1);
    }
}

void SwipeMove::ResetPos(bool spring) {
    moveable_ = false;
    if (!springPosition_) return;
    springPosition_->SetEnabled(spring);
    if (!spring) target->SetLocalPosition(springPosition_->goal);
}

void SwipeMove::Stop() {
    moveable_ = false;
    if (springPosition_) springPosition_->SetEnabled(false);
    SetEnabled(false);
}

}  // namespace gorvex
