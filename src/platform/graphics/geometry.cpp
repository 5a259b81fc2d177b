/*
 * Works out overlaps, blends and poses by plain arithmetic on values, with no shared state. From()
 * builds a pose from turns and sizes, the product chains two and Inverse() undoes one, while
 * scale() and angles() read the parts back from the axes.
 */
#include "platform/graphics/geometry.h"

#include <cmath>

#include <glm/common.hpp>
#include <glm/geometric.hpp>
#include <glm/trigonometric.hpp>

namespace gorvex {

// Rectangles that do not meet give an empty one, not a negative size: 0 to 2 against 5 to 9 gives
// 5 to 5.
Rect Rect::Intersection(const Rect& other) const {
    const Vec2 low = glm::max(min, other.min);
    return {low, glm::max(low, glm::min(max, other.max))};
}

Color Lerp(Color from, Color to, float t) {
    return {std::lerp(from.r, to.r, t), std::lerp(from.g, to.g, t), std::lerp(from.b, to.b, t),
            std::lerp(from.a, to.a, t)};
}

Affine Affine::From(Vec3 position, Vec3 angles, Vec3 scale) {
    Affine pose;
    if (angles.z != 0) {
        const float c = std::cos(glm::radians(angles.z)), s = std::sin(glm::radians(angles.z));
        pose = {.x = {c, s, 0}, .y = {-s, c, 0}};
    }
    if (angles.x != 0) {
        const float c = std::cos(glm::radians(angles.x)), s = std::sin(glm::radians(angles.x));
        // Each later turn multiplies from the left, so it acts after those before it; angles()
        // relies on this order.
        pose = Affine{.y = {0, c, s}, .z = {0, -s, c}} * pose;
    }
    if (angles.y != 0) {
        const float c = std::cos(glm::radians(angles.y)), s = std::sin(glm::radians(angles.y));
        pose = Affine{.x = {c, 0, -s}, .z = {s, 0, c}} * pose;
    }
    return {pose.x * scale.x, pose.y * scale.y, pose.z * scale.z, position};
}

Rect Affine::Bounds(const Rect& local) const {
    Rect box{Flat(local.min), Flat(local.min)};
    for (const Vec2 corner : {local.max, Vec2{local.min.x, local.max.y}, Vec2{local.max.x, local.min.y}}) {
        box = {glm::min(box.min, Flat(corner)), glm::max(box.max, Flat(corner))};
    }
    return box;
}

Affine Affine::operator*(const Affine& inner) const {
    return {Direction(inner.x), Direction(inner.y), Direction(inner.z), Point(inner.origin)};
}

Affine Affine::Inverse() const {
    const float volume = glm::dot(x, glm::cross(y, z));
    if (std::abs(volume) < 1e-20f) return {.origin = -origin};
    const Vec3 a = glm::cross(y, z) / volume, b = glm::cross(z, x) / volume, c = glm::cross(x, y) / volume;
    // a, b and c are the rows of the inverse, so they are laid crosswise into its axes.
    Affine inverse{{a.x, b.x, c.x}, {a.y, b.y, c.y}, {a.z, b.z, c.z}};
    inverse.origin = -inverse.Direction(origin);
    return inverse;
}

// The axes do not tell which side was flipped, so x takes it: a scale of 1, -1, 1 comes back as
// -1, 1, 1, and angles() makes up for it with half a turn about z.
Vec3 Affine::scale() const {
    const bool mirrored = glm::dot(x, glm::cross(y, z)) < 0;
    return {mirrored ? -glm::length(x) : glm::length(x), glm::length(y), glm::length(z)};
}

Vec3 Affine::angles() const {
    const Vec3 size = scale();
    if (size.x == 0 || size.y == 0) return {0, 0, 0};
    // Forward comes from the other two axes, so a pose flat in z still has angles.
    const Vec3 right = x / size.x, up = y / size.y, forward = glm::cross(right, up);
    const float pitch = std::asin(std::clamp(-forward.y, -1.f, 1.f));
    // Looking straight up or down, the turns about y and z are one and the same.
    if (std::abs(forward.y) > 0.99999f) return glm::degrees(Vec3{pitch, std::atan2(-right.z, right.x), 0});
    return glm::degrees(Vec3{pitch, std::atan2(forward.x, forward.z), std::atan2(right.y, up.y)});
}

}  // namespace gorvex
