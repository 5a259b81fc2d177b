// One text block, shaped and broken into lines by Pango and painted by Cairo. Only TextBlock uses it.
#pragma once

#include <memory>
#include <vector>

#include <pango/pangocairo.h>

#include "platform/graphics/text_block.h"

namespace gorvex {

class TextPainter {
public:
    explicit TextPainter(const TextBlock& block);

    Vec2 size() const { return size_; }
    TextPicture Paint(float pixelsPerUnit) const;

private:
    // Glyphs of one font and colour; origin is on the baseline, in units from the top left (y down).
    struct Piece {
        PangoGlyphItem* glyphs;
        Vec2 origin;
        std::optional<Color> color;
    };

    void Shape();
    void PlaceLines();
    std::optional<Color> ColorAt(size_t byte) const;

    void Trace(cairo_t* cairo, const Piece& piece) const;
    void PaintEdges(cairo_t* cairo) const;
    void PaintFace(cairo_t* cairo, const Piece& piece) const;

    const TextBlock& block_;
    float unitsPerPoint_;
    std::unique_ptr<PangoLayout, decltype(&g_object_unref)> layout_;
    std::vector<Piece> pieces_;
    Vec2 size_{0, 0};
    Rect ink_;  // the advance of the lines, in the pieces' coordinates
};

}  // namespace gorvex
