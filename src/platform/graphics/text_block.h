// Styled text, measured in units and painted into textures. Both results are cached, within bounds.
#pragma once

#include <optional>
#include <string>
#include <string_view>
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
    // The most characters that one block lays out. Shaping and breaking cost microseconds a character and a frame has
    // milliseconds; no text of the game's own comes near it, but text from outside may.
    static constexpr size_t maxCharacters = 1000;
    static constexpr std::string_view cutMark = "…";

    std::vector<TextRun> runs;
    TextStyle style;
    Align align = Align::Centre;
    float wrapWidth = 0;

    // Every line is size * lineHeight high, with its letters in the middle. Outlines and shadows reach beyond it.
    Vec2 Measure() const;
    TextPicture Render(float pixelsPerUnit) const;
    // Cuts the runs after maxCharacters characters and ends them with the cut mark. Returns how many characters
    // they held before.
    size_t Bound();
    // The same after the given number of characters.
    size_t CutAfter(size_t kept);
    // The characters of valid UTF-8.
    static size_t Characters(std::string_view text);
};

}  // namespace gorvex
