// Paging by a sideways drag: the target follows the finger, and springs back unless it was pulled far enough.
#pragma once

#include <functional>

#include "platform/scene/collider.h"
#include "platform/ui/arrange.h"

namespace gorvex {

// It listens to the drags of the collider on its own node, if there is one.
class SwipeMove : public Component {
public:
    static constexpr float movePageThreshold = 100;

    void OnDrag(const DragEvent& drag);
    void ResetPos(bool spring);
    void Stop();
    bool moveable() const { return moveable_; }

    Ref<Node> target;
    std::function<void(int direction)> onMove;  // +1 for the next page, -1 for the one before
    bool isEnableDragArea = false;
    float dragAreaMin = 0;  // units from the bottom of the screen
    float dragAreaMax = 0;

private:
    void Wake() override;
    void EndDrag();

    Ref<SpringPosition> springPosition_;
    bool moveable_ = false;
    bool isStartedOutside_ = false;
};

}  // namespace gorvex
