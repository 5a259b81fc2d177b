/*
 * Turns a string with colour marks and symbols into runs, fits them into the allowed size and
 * draws them as one picture. Setters drop the Rendering, and Fitted builds it anew when a size is
 * next asked for, so several changes in a row cost one layout. Fitting makes the runs, bounds
 * them, then shrinks or cuts. Painting is separate: Draw repeats it only after a change or at
 * another resolution.
 */
#include "platform/ui/label.h"

#include <charconv>
#include <cmath>

#include <fmt/format.h>
#include <glm/common.hpp>
#include <glm/geometric.hpp>

#include "platform/core/log.h"
#include "platform/core/text.h"
#include "platform/graphics/text_block.h"
#include "platform/scene/world.h"

namespace gorvex {
namespace {

constexpr size_t markLength = 8;
constexpr float shrinkStep = 0.95f;
constexpr float smallestSize = 6;

std::optional<Color> MarkAt(std::string_view text) {
    if (text.size() < markLength || text.front() != '[' || text[markLength - 1] != ']') return std::nullopt;
    uint32_t rgb = 0;
    const char* end = &text[markLength - 1];
    // All six characters must be read as digits: "[00FF7F]" is a mark, while "[00FF7 ]" stops at
    // the space and stays text.
    if (std::from_chars(&text[1], end, rgb, 16).ptr != end) return std::nullopt;
    return Color::Hex(rgb);
}

const Symbol* SymbolAt(std::string_view text, const std::vector<Symbol>& symbols) {
    const Symbol* longest = nullptr;
    for (const Symbol& symbol : symbols) {
        // Starting at 0 keeps out symbols without letters, which would match everywhere and never
        // move ToRuns forward. Of "M" and "ME" the text "MENU" gets "ME".
        const size_t toBeat = longest ? longest->letters.size() : 0;
        if (symbol.letters.size() > toBeat && text.starts_with(symbol.letters)) longest = &symbol;
    }
    return longest;
}

std::vector<TextRun> ToRuns(const std::string& source, bool colorMarks, const std::vector<Symbol>& symbols) {
    const std::string valid = Text::ToValidUtf8(source);
    std::vector<TextRun> runs;
    std::optional<Color> color;
    size_t letters = 0;
    const auto append = [&](std::string_view text, float scale) {
        if (runs.empty() || runs.back().color != color || runs.back().scale != scale)
            runs.push_back({"", color, scale});
        runs.back().text += text;
        letters += TextBlock::Characters(text);
    };
    // One letter beyond what a block lays out is enough for it to see that the text is cut.
    for (std::string_view rest = valid; !rest.empty() && letters <= TextBlock::maxCharacters;) {
        size_t taken = 1;
        if (const auto mark = colorMarks ? MarkAt(rest) : std::nullopt) {
            color = mark;
            taken = markLength;
        } else if (const Symbol* symbol = SymbolAt(rest, symbols)) {
            append(symbol->shown, symbol->scale);
            taken = symbol->letters.size();
        } else if (rest.front() == '\n' || static_cast<unsigned char>(rest.front()) >= ' ') {
            // Other control characters are dropped, so CR LF becomes LF. A character of several
            // bytes goes byte by byte into the same run; the cast above keeps its bytes from
            // counting as negative.
            append(rest.substr(0, 1), 1);
        }
        rest.remove_prefix(taken);
    }
    return runs;
}

void Shrink(TextStyle& style, float factor) {
    style.size *= factor;
    style.outline *= factor;
}

bool IsInside(const TextBlock& block, Vec2 maxSize) {
    const Vec2 size = block.Measure();
    return (maxSize.x <= 0 || size.x <= maxSize.x) && (maxSize.y <= 0 || size.y <= maxSize.y);
}

// Keeps the most letters that fit with the cut mark behind them, found by halving: a handful of layouts, also for a
// long text from outside.
void Cut(TextBlock& block, Vec2 maxSize) {
    if (IsInside(block, maxSize)) return;
    const std::vector<TextRun> whole = block.runs;
    size_t tooMany = 0;
    for (const TextRun& run : whole) tooMany += TextBlock::Characters(run.text);
    size_t fits = 0;
    // fits is a count known to fit, or 0, and tooMany one that does not. If 6 of 10 letters fit,
    // the tries are 5, 7 and 6.
    while (tooMany - fits > 1) {
        const size_t middle = (fits + tooMany) / 2;
        block.runs = whole;
        block.CutAfter(middle);
        (IsInside(block, maxSize) ? fits : tooMany) = middle;
    }
    block.runs = whole;
    block.CutAfter(fits);
}

void Fit(TextBlock& block, Vec2 maxSize, float leastSize) {
    const float least = std::max(leastSize, smallestSize);
    if (block.wrapWidth > 0) {
        if (maxSize.y <= 0 || block.Measure().y <= maxSize.y) return;
        // Smaller letters break into other lines, so the fitting size can only be tried out. The sizes are the steps
        // down to the smallest, and the first that fits is looked for by halving: a handful of layouts, not dozens.
        std::vector<TextStyle> sizes{block.style};
        while (sizes.back().size > least) Shrink(sizes.emplace_back(sizes.back()), shrinkStep);
        // The first size is known to be too tall. The last is taken without a test if all tried
        // before it fail; with one size alone the loop does not run.
        size_t fits = sizes.size() - 1;
        for (size_t tooLarge = 0; fits - tooLarge > 1;) {
            const size_t middle = (tooLarge + fits) / 2;
            block.style = sizes[middle];
            (block.Measure().y > maxSize.y ? tooLarge : fits) = middle;
        }
        block.style = sizes[fits];
        if (leastSize > 0) Cut(block, {0, maxSize.y});
        return;
    }
    const Vec2 size = block.Measure();
    // Without wrapping the lines stay the same, so one factor is enough: 300 by 40 in 200 by 30
    // gives the smaller of 0.67 and 0.75, and a size of 24 becomes 16.
    float factor = 1;
    for (const int axis : {0, 1}) {
        if (maxSize[axis] > 0 && size[axis] > maxSize[axis]) factor = std::min(factor, maxSize[axis] / size[axis]);
    }
    // With a least size of 18 that would be too small: the text stops at 18 and is cut.
    if (leastSize > 0 && block.style.size * factor < leastSize) {
        Shrink(block.style, leastSize / block.style.size);
        Cut(block, maxSize);
        return;
    }
    Shrink(block.style, factor);
}

// Only a few steps, so that a label that swells is not painted anew in every frame.
float Magnification(const Affine& pose) {
    constexpr float tolerated = 1.2f;
    constexpr float most = 3;
    // A scale of 1.1 gives 1, 1.5 gives 2, and 5 is held at 3.
    return std::clamp(std::ceil(glm::length(pose.y) / tolerated), 1.f, most);
}

// Upright text of its own size is sharpest with its pixels on the window's.
Affine SnappedToPixels(Affine pose, Vec2 corner, float pixelsPerUnit) {
    constexpr float tolerance = 1e-4f;
    if (std::abs(pose.x.x - 1) > tolerance || std::abs(pose.y.y - 1) > tolerance) return pose;
    const Vec2 pixel = (pose.Flat(corner) + World::current().viewSize() * 0.5f) * pixelsPerUnit;
    // Moves the corner by half a pixel at most: at 2 pixels per unit, pixel 100.3 goes back 0.15
    // units to 100.
    pose.origin += Vec3{(glm::round(pixel) - pixel) / pixelsPerUnit, 0};
    return pose;
}

}  // namespace

// All that is derived from the text and the settings. block and size hold once isFitted is set; a
// pixelsPerUnit of 0 means that nothing is painted yet.
struct Label::Rendering {
    bool isFitted = false;
    TextBlock block;
    Vec2 size{0, 0};
    TextPicture picture;
    float pixelsPerUnit = 0;
};

Label::Label() : rendering_(std::make_unique<Rendering>()) {}

Label::~Label() = default;

void Label::SetText(std::string text) {
    if (text == text_) return;
    text_ = std::move(text);
    // A new text may be logged anew; other changes leave the flag alone.
    isCutLogged_ = false;
    Invalidate();
}

void Label::SetStyle(const TextStyle& style) {
    if (std::exchange(style_, style) != style) Invalidate();
}

void Label::SetAlign(Align align) {
    align_ = align;
    Invalidate();
}

void Label::SetWrapWidth(float width) {
    wrapWidth_ = width;
    Invalidate();
}

void Label::SetMaxSize(Vec2 size) {
    maxSize_ = size;
    Invalidate();
}

void Label::SetLeastSize(float size) {
    leastSize_ = size;
    Invalidate();
}

void Label::SetColorMarks(bool on) {
    colorMarks_ = on;
    Invalidate();
}

void Label::SetSymbols(std::vector<Symbol> symbols) {
    symbols_ = std::move(symbols);
    Invalidate();
}

float Label::WidthOf(const std::string& text) const {
    // The style comes from the fitted block, so it is already shrunk; this label's wrap width is
    // not passed on.
    TextBlock block{ToRuns(text, colorMarks_, symbols_), Fitted().block.style};
    block.Bound();
    return block.Measure().x;
}

Vec2 Label::size() const {
    return Fitted().size;
}

void Label::Draw(DrawList& list, Color tint) {
    if (text_.empty()) return;
    const Rect box = localRect();
    const Affine& pose = node().pose();
    if (const auto& clip = list.clip()) {
        // Only the height is tested, with a margin of one font size around the box, so a label
        // above or below the clip costs no painting.
        const Rect seen = pose.Bounds({box.min - style_.size, box.max + style_.size});
        if (seen.max.y < clip->min.y || seen.min.y > clip->max.y) return;
    }

    const float pixelsPerUnit = list.pixelsPerUnit * Magnification(pose);
    // Invalidate puts the stored value back to 0, so a changed label is painted even at the same
    // resolution.
    if (std::exchange(rendering_->pixelsPerUnit, pixelsPerUnit) != pixelsPerUnit) {
        rendering_->picture = rendering_->block.Render(pixelsPerUnit);
    }
    const TextPicture& picture = rendering_->picture;
    if (!picture.texture) return;
    const Vec2 corner{box.min.x, box.max.y};
    list.AddQuad(picture.texture, SnappedToPixels(pose, corner, list.pixelsPerUnit),
                 {picture.rect.min + corner, picture.rect.max + corner}, {{0, 0}, {1, 1}}, tint);
}

void Label::Invalidate() {
    *rendering_ = {};
}

const Label::Rendering& Label::Fitted() const {
    Rendering& rendering = *rendering_;
    if (!rendering.isFitted) {
        rendering.block = {ToRuns(text_, colorMarks_, symbols_), style_, align_, wrapWidth_};
        // ToRuns keeps one letter past the limit, so a text that is too long still exceeds it
        // here. The flag is set only when there is something to log.
        if (rendering.block.Bound() > TextBlock::maxCharacters && !std::exchange(isCutLogged_, true)) {
            Log::Warning(
                fmt::format("A text of {} bytes is cut after its {}th letter", text_.size(), TextBlock::maxCharacters));
        }
        Fit(rendering.block, maxSize_, leastSize_);
        rendering.size = rendering.block.Measure();
        rendering.isFitted = true;
    }
    return rendering;
}

}  // namespace gorvex
