/*
 * Paints the laid out pieces of a text block into a texture with Cairo and Pango. Paint fits an
 * image around the ink and its margin, then strokes the edges of all pieces, fills their faces and
 * slides the shadow beneath. Trace supplies the glyph outlines for edges and faces alike.
 * ToStraightRgba converts Cairo's premultiplied pixels last, once nothing draws into them any
 * more.
 */
#include "platform/graphics/text_painter.h"

#include <cmath>
#include <cstring>

#include <glm/common.hpp>

#include "platform/graphics/texture.h"

namespace gorvex {
namespace {

// Shares of the font size.
constexpr float overhang = 0.16f;
constexpr float giltRim = 0.03f;
constexpr float serifWeight = 0.022f;
constexpr float shadowDrop = 0.07f;
constexpr float shadowSpread = 0.1f;

constexpr double shadowStrength = 0.7;
constexpr double curveTolerance = 0.2;  // pixels
constexpr Color rimColor = Color::Hex(0xD9AC4F);

struct Stop {
    double at;
    Color color;
};
constexpr Stop giltStops[] = {
    {0, Color::Hex(0xFFFBE6)},    {0.36, Color::Hex(0xFFE9A6)}, {0.52, Color::Hex(0xE8C26A)},
    {0.68, Color::Hex(0xC4913A)}, {1, Color::Hex(0xF6DC8E)},
};

void SetColor(cairo_t* cairo, Color color) {
    cairo_set_source_rgba(cairo, color.r, color.g, color.b, color.a);
}

// The sweep hangs on the baseline, so each line of text gets all of it: at size 100 and baseline
// 200 it runs from 118 down to 208.
void SetGilt(cairo_t* cairo, float baseline, float size) {
    cairo_pattern_t* gradient = cairo_pattern_create_linear(0, baseline - 0.82 * size, 0, baseline + 0.08 * size);
    for (const auto& [at, color] : giltStops) cairo_pattern_add_color_stop_rgb(gradient, at, color.r, color.g, color.b);
    cairo_set_source(cairo, gradient);
    // The context holds its own reference to the gradient.
    cairo_pattern_destroy(gradient);
}

void Stroke(cairo_t* cairo, Color color, float reach) {
    SetColor(cairo, color);
    // A stroke is centred on its path, so only half its width reaches outside the letters.
    cairo_set_line_width(cairo, 2 * reach);
    cairo_stroke_preserve(cairo);
}

// The gilt rim needs an outline to surround: size 50 with outline 2 reaches 3.5, without an
// outline 0.
float EdgeReach(const TextStyle& style) {
    return style.outline + (style.gilt && style.outline > 0 ? giltRim * style.size : 0);
}

// Lays the letters' silhouette under them. Shrinking it and stretching it back is a cheap blur.
void PaintShadow(cairo_t* cairo, double drop, double spread) {
    cairo_surface_t* letters = cairo_get_target(cairo);
    // Expects a spread of at least 1. A width of 200 at spread 8 shrinks to 25, and rounding up
    // keeps at least one pixel.
    const auto shrunk = [spread](int pixels) { return static_cast<int>(std::ceil(pixels / spread)); };
    cairo_surface_t* silhouette =
        cairo_image_surface_create(CAIRO_FORMAT_A8, shrunk(cairo_image_surface_get_width(letters)),
                                   shrunk(cairo_image_surface_get_height(letters)));
    cairo_t* shrinker = cairo_create(silhouette);
    cairo_scale(shrinker, 1 / spread, 1 / spread);
    // The scale is already set, so the drop counts in full-size pixels.
    cairo_set_source_surface(shrinker, letters, 0, drop);
    cairo_paint(shrinker);
    cairo_destroy(shrinker);

    // Paint's mapping from units still applies and would scale the shadow twice. It is not put
    // back, so the shadow has to be the last thing drawn.
    cairo_identity_matrix(cairo);
    cairo_scale(cairo, spread, spread);
    // Paints behind what is there, which is why the letters can come first.
    cairo_set_operator(cairo, CAIRO_OPERATOR_DEST_OVER);
    cairo_set_source_rgba(cairo, 0, 0, 0, shadowStrength);
    cairo_mask_surface(cairo, silhouette, 0, 0);
    cairo_surface_destroy(silhouette);
}

// Clear pixels take the colour of the letters' edge, so that filtering leaves no dark fringe.
void ToStraightRgba(Image& image, Color edge) {
    const uint32_t clear = Pack(edge.WithAlpha(0));
    for (size_t at = 0; at < image.rgba.size(); at += 4) {
        uint32_t pixel = 0;
        std::memcpy(&pixel, &image.rgba[at], 4);
        const uint32_t alpha = pixel >> 24;
        // Undoes the premultiplying with rounding: 64 at alpha 128 becomes 128. Must not run for
        // alpha 0, which the next line sees to.
        const auto channel = [&](int shift) { return (((pixel >> shift) & 0xFF) * 255 + alpha / 2) / alpha; };
        // Cairo keeps red in bits 16 to 23 of the word; swapping it with blue puts red in the
        // lowest byte.
        pixel = alpha == 0 ? clear : channel(16) | channel(8) << 8 | channel(0) << 16 | alpha << 24;
        std::memcpy(&image.rgba[at], &pixel, 4);
    }
}

}  // namespace

TextPicture TextPainter::Paint(float pixelsPerUnit) const {
    const TextStyle& style = block_.style;
    const float margin = EdgeReach(style) + style.size * (overhang + (style.shadow ? shadowDrop + shadowSpread : 0));
    const Vec2 extent = ink_.size() + 2 * margin;
    const float room = static_cast<float>(ImageLimits{}.maxSide - 2);
    // Text too large for a texture is painted coarser instead of being cut off. The 2 pixels held
    // back above make up for rounding both ends outwards.
    const float density = std::min(pixelsPerUnit, room / std::max(extent.x, extent.y));
    const Vec2 from = glm::floor((ink_.min - margin) * density);
    const Vec2 to = glm::ceil((ink_.max + margin) * density);

    Image image{static_cast<int>(to.x - from.x), static_cast<int>(to.y - from.y)};
    image.rgba.resize(static_cast<size_t>(image.width) * image.height * 4);
    cairo_surface_t* surface = cairo_image_surface_create_for_data(image.rgba.data(), CAIRO_FORMAT_ARGB32, image.width,
                                                                   image.height, image.width * 4);
    cairo_t* cairo = cairo_create(surface);
    // Set before the scale, so it moves by whole pixels.
    cairo_translate(cairo, -from.x, -from.y);
    cairo_scale(cairo, density, density);
    cairo_set_line_join(cairo, CAIRO_LINE_JOIN_ROUND);
    cairo_set_tolerance(cairo, curveTolerance);
    // All edges come before any face, or the outline of one piece would cover the letters of its
    // neighbour.
    PaintEdges(cairo);
    for (const Piece& piece : pieces_) PaintFace(cairo, piece);
    const float sizeInPixels = style.size * density;
    if (style.shadow) PaintShadow(cairo, shadowDrop * sizeInPixels, std::max(shadowSpread * sizeInPixels, 1.f));
    cairo_destroy(cairo);
    // Cairo draws straight into image.rgba, so it has to let go before the bytes are converted and
    // moved away.
    cairo_surface_destroy(surface);

    ToStraightRgba(image, style.outline > 0 || style.shadow ? style.outlineColor : style.color);
    return {Texture::FromImage(std::move(image), density),
            {Vec2{from.x, -to.y} / density, Vec2{to.x, -from.y} / density}};
}

void TextPainter::Trace(cairo_t* cairo, const Piece& piece) const {
    cairo_save(cairo);
    cairo_translate(cairo, piece.origin.x, piece.origin.y);
    cairo_scale(cairo, unitsPerPoint_, unitsPerPoint_);
    cairo_move_to(cairo, 0, 0);
    pango_cairo_glyph_string_path(cairo, piece.glyphs->item->analysis.font, piece.glyphs->glyphs);
    // Restores the scale but keeps the path, so line widths set afterwards are in the block's
    // units.
    cairo_restore(cairo);
}

void TextPainter::PaintEdges(cairo_t* cairo) const {
    const TextStyle& style = block_.style;
    if (style.outline <= 0) return;
    for (const Piece& piece : pieces_) Trace(cairo, piece);
    // The wider rim goes first and the outline covers its inner part. With size 50 and outline 2
    // the strokes are 7 and 4 wide, which leaves 1.5 of gilt showing.
    if (style.gilt) Stroke(cairo, rimColor, EdgeReach(style));
    Stroke(cairo, style.outlineColor, style.outline);
    // The strokes preserve the path; left in place, it would be filled along with the first face.
    cairo_new_path(cairo);
}

void TextPainter::PaintFace(cairo_t* cairo, const Piece& piece) const {
    const TextStyle& style = block_.style;
    // A run's own colour wins over the gilt.
    if (style.gilt && !piece.color) {
        SetGilt(cairo, piece.origin.y, style.size);
    } else {
        SetColor(cairo, piece.color.value_or(style.color));
    }
    Trace(cairo, piece);
    if (style.font == Font::Serif) {
        // A thin stroke turns the bold cut into a black one.
        cairo_set_line_width(cairo, serifWeight * style.size);
        cairo_stroke_preserve(cairo);
    }
    // Also clears the path, so the next piece starts afresh.
    cairo_fill(cairo);
}

}  // namespace gorvex
