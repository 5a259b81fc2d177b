// Where the world lies on a surface of pixels.
#pragma once

#include <glm/common.hpp>

#include "platform/graphics/geometry.h"

namespace gorvex {

struct Viewport {
    Vec2 viewSize;  // in world units, around the origin
    Rect pixels;    // whole pixels from the surface's top left

    Vec2 ToPixels(Vec2 world) const { return pixels.centre() + Vec2{world.x, -world.y} * pixels.size() / viewSize; }

    // The whole pixels that a clip leaves.
    Rect Scissor(const Rect& clip) const {
        const Rect area{glm::round(ToPixels({clip.min.x, clip.max.y})), glm::round(ToPixels({clip.max.x, clip.min.y}))};
        return area.Intersection(pixels);
    }
};

}  // namespace gorvex
