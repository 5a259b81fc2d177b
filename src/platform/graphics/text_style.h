// How text looks.
#pragma once

#include "platform/graphics/geometry.h"

namespace gorvex {

enum class Font { Sans, SansBold, Serif, Italic };
enum class Align { Left, Centre, Right };

struct TextStyle {
    Font font = Font::Sans;
    float size = 26;
    Color color;
    float outline = 0;
    Color outlineColor = Color::Hex(0x120D1C);
    bool gilt = false;  // a gold gradient in place of the colour
    bool shadow = false;
    float lineHeight = 1.4f;  // of the size

    constexpr TextStyle Sized(float newSize) const {
        TextStyle changed = *this;
        changed.size = newSize;
        return changed;
    }
    constexpr TextStyle Colored(Color newColor) const {
        TextStyle changed = *this;
        changed.color = newColor;
        changed.gilt = false;
        return changed;
    }
    bool operator==(const TextStyle&) const = default;
};

}  // namespace gorvex
