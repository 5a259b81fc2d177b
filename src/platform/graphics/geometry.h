// Vectors, rectangles, colours and affine poses. x runs right, y up, z into the screen; angles are degrees.
#pragma once

#include <algorithm>
#include <cstdint>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

namespace gorvex {

using Vec2 = glm::vec2;
using Vec3 = glm::vec3;

struct Rect {
    Vec2 min{0, 0};
    Vec2 max{0, 0};

    static Rect Around(Vec2 centre, Vec2 size) { return {centre - size * 0.5f, centre + size * 0.5f}; }

    Vec2 size() const { return max - min; }
    Vec2 centre() const { return (min + max) * 0.5f; }
    bool Contains(Vec2 p) const { return p.x >= min.x && p.x <= max.x && p.y >= min.y && p.y <= max.y; }
    Rect Intersection(const Rect& other) const;
    bool operator==(const Rect&) const = default;
};

struct Color {
    float r = 1;
    float g = 1;
    float b = 1;
    float a = 1;

    static constexpr Color Hex(uint32_t rgb, float alpha = 1) {
        const auto channel = [rgb](int shift) { return static_cast<float>((rgb >> shift) & 0xFF) / 255; };
        return {channel(16), channel(8), channel(0), alpha};
    }
    static constexpr Color Grey(float level, float alpha = 1) { return {level, level, level, alpha}; }

    constexpr Color WithAlpha(float alpha) const { return {r, g, b, alpha}; }
    constexpr Color operator*(Color other) const { return {r * other.r, g * other.g, b * other.b, a * other.a}; }
    bool operator==(const Color&) const = default;
};

Color Lerp(Color from, Color to, float t);

// Turns are applied about z (anticlockwise on screen), then x, then y.
struct Affine {
    Vec3 x{1, 0, 0};
    Vec3 y{0, 1, 0};
    Vec3 z{0, 0, 1};
    Vec3 origin{0, 0, 0};

    static Affine From(Vec3 position, Vec3 angles, Vec3 scale);

    Vec3 Direction(Vec3 v) const { return x * v.x + y * v.y + z * v.z; }
    Vec3 Point(Vec3 p) const { return Direction(p) + origin; }
    // Where a point of the local xy plane is seen on screen.
    Vec2 Flat(Vec2 p) const { return {x.x * p.x + y.x * p.y + origin.x, x.y * p.x + y.y * p.y + origin.y}; }
    // The upright box around a local rectangle as it is seen on screen.
    Rect Bounds(const Rect& local) const;

    Affine operator*(const Affine& inner) const;
    // A collapsed pose has no inverse; it gives a bare translation.
    Affine Inverse() const;
    Vec3 scale() const;
    Vec3 angles() const;  // each within -180 to 180
};

}  // namespace gorvex
