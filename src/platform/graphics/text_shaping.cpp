// The painter's first half: fonts, line breaks, and where each piece goes.
#include <cmath>

#include "platform/graphics/text_painter.h"

#if __has_feature(address_sanitizer)
// Fontconfig holds its caches by offsets, which the leak checker cannot follow.
extern "C" const char* __lsan_default_suppressions() {  // NOLINT(bugprone-reserved-identifier)
    return "leak:libfontconfig\n";
}
extern "C" const char* __lsan_default_options() {  // NOLINT(bugprone-reserved-identifier)
    return "print_suppressions=0";
}
#endif

namespace gorvex {
namespace {

// All text is shaped at one size and scaled afterwards: matching fonts for a new size costs milliseconds.
constexpr float shapingSize = 64;

// Both members hang together: another family in a description calls for a new middle, or its lines
// sit too high or low in their pitch.
struct Typeface {
    const char* description;
    float middle;  // of the letters above the baseline, as a share of the size
};

Typeface TypefaceOf(Font font) {
    switch (font) {
        case Font::Sans: return {"M PLUS 1,Noto Sans CJK JP, Medium", 0.37f};
        case Font::SansBold: return {"M PLUS 1,Noto Sans CJK JP, Bold", 0.37f};
        case Font::Serif: return {"Noto Serif CJK JP, Bold", 0.375f};
        case Font::Italic: return {"EB Garamond,Noto Serif CJK JP, Italic", 0.3f};
    }
    return {};
}

// Every layout shares this one context, made on first use and kept for the whole run. Hinting and
// rounding are off because glyphs are laid out at 64 points and then scaled: positions snapped to
// whole pixels at that size would turn into uneven gaps at another.
PangoContext* SharedContext() {
    static PangoContext* const context = [] {
        PangoContext* made = pango_font_map_create_context(pango_cairo_font_map_get_default());
        cairo_font_options_t* options = cairo_font_options_create();
        cairo_font_options_set_hint_style(options, CAIRO_HINT_STYLE_NONE);
        cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_OFF);
        pango_cairo_context_set_font_options(made, options);
        cairo_font_options_destroy(options);
        pango_context_set_round_glyph_positions(made, false);
        // Chinese and Japanese share code points, so the language decides which glyph shapes Pango
        // prefers.
        pango_context_set_language(made, pango_language_from_string("ja"));
        return made;
    }();
    return context;
}

// Offsets count bytes of the joined text, with the end exclusive. The list takes ownership of the
// attribute, so the caller must not free it.
void Mark(PangoAttrList* list, PangoAttribute* attribute, size_t from, size_t to) {
    attribute->start_index = static_cast<guint>(from);
    attribute->end_index = static_cast<guint>(to);
    pango_attr_list_insert(list, attribute);
}

float ShareLeftOf(Align align) {
    if (align == Align::Centre) return 0.5f;
    return align == Align::Right ? 1 : 0;
}

}  // namespace

// PlaceLines reads the layout that Shape fills, so the order is fixed. The block is held by
// reference and must outlive the painter.
TextPainter::TextPainter(const TextBlock& block)
    : block_(block),
      unitsPerPoint_(block.style.size / shapingSize),
      layout_(pango_layout_new(SharedContext()), &g_object_unref) {
    Shape();
    PlaceLines();
}

void TextPainter::Shape() {
    PangoFontDescription* font = pango_font_description_from_string(TypefaceOf(block_.style.font).description);
    pango_font_description_set_absolute_size(font, shapingSize * PANGO_SCALE);
    pango_layout_set_font_description(layout_.get(), font);
    pango_font_description_free(font);

    std::string text;
    PangoAttrList* attributes = pango_attr_list_new();
    pango_attr_list_insert(attributes, pango_attr_insert_hyphens_new(false));
    // The colour is a mere serial number, so that neighbouring runs differ even when they look
    // alike; ColorAt finds the real colour later.
    int runNumber = 0;
    for (const TextRun& run : block_.runs) {
        const size_t from = text.size();
        text += run.text;
        // Any colour of its own makes Pango end a piece where the run ends.
        Mark(attributes, pango_attr_foreground_new(static_cast<guint16>(++runNumber), 0, 0), from, text.size());
        if (run.scale != 1) Mark(attributes, pango_attr_scale_new(run.scale), from, text.size());
    }
    pango_layout_set_text(layout_.get(), text.data(), static_cast<int>(text.size()));
    pango_layout_set_attributes(layout_.get(), attributes);
    pango_attr_list_unref(attributes);

    if (block_.wrapWidth > 0) {
        pango_layout_set_wrap(layout_.get(), PANGO_WRAP_WORD_CHAR);
        // Pango wants the width at shaping size. At size 26 a unit is 64/26 points, so a wrap
        // width of 260 becomes 640 points. Without a wrap width, only breaks in the text itself
        // end a line.
        pango_layout_set_width(layout_.get(), pango_units_from_double(block_.wrapWidth / unitsPerPoint_));
    }
}

void TextPainter::PlaceLines() {
    const auto toUnits = [this](int length) { return static_cast<float>(length) / PANGO_SCALE * unitsPerPoint_; };
    const auto widthOf = [&](PangoLayoutLine* line) {
        PangoRectangle logical;
        pango_layout_line_get_extents(line, nullptr, &logical);
        return toUnits(logical.width);
    };
    GSList* const lines = pango_layout_get_lines_readonly(layout_.get());
    // A first pass finds the widest line, since no line can be aligned before the block's width is
    // known.
    float widest = 0;
    for (GSList* link = lines; link; link = link->next) {
        widest = std::max(widest, widthOf(static_cast<PangoLayoutLine*>(link->data)));
    }
    size_.x = block_.wrapWidth > 0 ? block_.wrapWidth : widest;

    const TextStyle& style = block_.style;
    const float pitch = style.size * style.lineHeight;
    const float share = ShareLeftOf(block_.align);
    for (GSList* link = lines; link; link = link->next) {
        auto* line = static_cast<PangoLayoutLine*>(link->data);
        // The baseline lies below the middle of the line by the typeface's middle. For Sans at
        // size 26 and line height 1.4 the pitch is 36.4, so the first baseline is at 18.2 + 9.62 =
        // 27.82.
        Vec2 pen{(size_.x - widthOf(line)) * share, size_.y + pitch / 2 + TypefaceOf(style.font).middle * style.size};
        for (GSList* run = line->runs; run; run = run->next) {
            auto* glyphs = static_cast<PangoGlyphItem*>(run->data);
            // The glyphs still belong to the layout, so pieces are valid only while it lives
            // unchanged. The item's offset is a byte position in the joined text, as ColorAt
            // expects.
            pieces_.push_back({glyphs, pen, ColorAt(glyphs->item->offset)});
            pen.x += toUnits(pango_glyph_string_get_width(glyphs->glyphs));
        }
        size_.y += pitch;
    }
    // All lines are aligned by the same share, so the widest one spans the others. Centred in a
    // wrap width of 400, a widest line of 300 gives 50 to 350.
    const float left = (size_.x - widest) * share;
    ink_ = {{left, 0}, {left + widest, size_.y}};
}

// Walks the runs, taking off each length. With runs of 3 and 5 bytes, byte 4 becomes byte 1 of the
// second. Empty runs are passed over.
std::optional<Color> TextPainter::ColorAt(size_t byte) const {
    for (const TextRun& run : block_.runs) {
        if (byte < run.text.size()) return run.color;
        byte -= run.text.size();
    }
    return std::nullopt;
}

}  // namespace gorvex
