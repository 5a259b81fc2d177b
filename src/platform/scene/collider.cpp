/*
 * Tests a world point against a box by taking the point back into the node's space.
 */
#include "platform/scene/collider.h"

#include <cmath>

#include "platform/scene/widget.h"

namespace gorvex {

Rect Collider::localRect() const {
    if (box) return *box;
    return node().widget() ? node().widget()->localRect() : Rect{};
}

bool Collider::Contains(Vec2 world) const {
    const Affine& pose = node().pose();
    const float area = pose.x.x * pose.y.y - pose.y.x * pose.x.y;
    // A pose scaled flat has no inverse.
    if (std::abs(area) < 1e-9f) return false;
    const Vec2 p = world - Vec2(pose.origin);
    // With both axes doubled, p (6, 4) becomes (12, 8) / 4 = (3, 2).
    return localRect().Contains(Vec2{p.x * pose.y.y - p.y * pose.y.x, p.y * pose.x.x - p.x * pose.x.y} / area);
}

}  // namespace gorvex
