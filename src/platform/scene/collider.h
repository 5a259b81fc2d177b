// A box that takes touches, and the messages that a finger sends it.
#pragma once

#include <optional>

#include "platform/scene/component.h"

namespace gorvex {

// Screen positions are pixels of the logical screen from its bottom left corner.
struct FingerEvent {
    Vec2 position{0, 0};
    Vec2 delta{0, 0};  // since the previous event
};

struct DragEvent {
    enum class Phase { Began, Moved, Ended };

    Phase phase = Phase::Began;
    Vec2 position{0, 0};
    Vec2 delta{0, 0};  // Began carries the way from the start
    Vec2 start{0, 0};
    Ref<Node> startNode;  // what the finger came down on
};

class Collider : public Component {
public:
    Collider() = default;
    explicit Collider(Vec2 size) : box(Rect::Around({0, 0}, size)) {}

    Rect localRect() const;
    bool Contains(Vec2 world) const;

    std::optional<Rect> box;  // none: the rectangle of the node's widget

    Event<bool> onPress;  // every press is followed by its release, wherever the finger ends
    Event<> onClick;      // released on the collider
    Event<> onDragOut;    // the pressing finger left it
    // These two go to the nearest collider at or above the touched one that listens. When one above takes a drag,
    // the touched one is released without a click.
    Event<const DragEvent&> onDrag;
    Event<float> onWheel;  // notches, positive away from the user
};

}  // namespace gorvex
