// Styled text, measured in units and painted into textures. Both results are cached, within bounds.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/graphics/draw_list.h"
#include "platform/graphics/text_style.h"

namespace gorvex {

struct TextRun {
    std::string text;  // valid UTF-8; lines end with LF
    std::optional<Color> color;
    float scale = 1;
};

struct TextPicture {
    TexturePtr texture;
    Rect rect;  // what the texture covers, in units from the block's top left corner (y up)
};

struct TextBlock {
    std::vector<TextRun> runs;
    TextStyle style;
    Align align = Align::Centre;
    float wrapWidth = 0;

    // Every line is size * lineHeight high, with its letters in the middle. Outlines and shadows reach beyond it.
    Vec2 Measure() const;
    TextPicture Render(float pixelsPerUnit) const;
};

}  // namespace gorvex
