/*
 * Measures and paints text through TextPainter, and keeps the results in two caches keyed by a
 * block's whole content. Measurements and pictures have budgets of their own, since one costs an
 * entry and the other its pixels. CutAfter shortens the runs in place and counts UTF-8 characters,
 * not bytes; Measure and Render do not call it, so long text has to be bound before them.
 */
#include "platform/graphics/text_block.h"

#include <algorithm>
#include <iterator>
#include <unordered_map>
#include <utility>

#include <fmt/format.h>

#include "platform/core/device.h"
#include "platform/graphics/text_painter.h"
#include "platform/graphics/texture.h"

namespace gorvex {
namespace {

constexpr size_t measurementsKept = 1024;
constexpr size_t pixelsKept = 400'000;

// Keeps two generations. When the young one is full the old one goes, so whatever is still asked for stays.
template <class Value, size_t budget>
class Cache {
public:
    template <class Make, class Cost>
    Value Get(const std::string& key, Make make, Cost cost) {
        if (const auto found = young_.find(key); found != young_.end()) return found->second;
        const auto aged = old_.find(key);
        // Copied out before the generations turn, since that invalidates aged. An old entry that
        // is asked for moves to the young generation here.
        Value value = aged != old_.end() ? aged->second : make();
        // Checked before the new cost is added, so a generation may overshoot by one entry: at
        // 390,000 pixels a picture of 50,000 still goes in.
        if (used_ >= budget) {
            old_ = std::exchange(young_, {});
            used_ = 0;
        }
        used_ += cost(value);
        young_.emplace(key, value);
        return value;
    }

private:
    std::unordered_map<std::string, Value> young_;
    std::unordered_map<std::string, Value> old_;
    size_t used_ = 0;
};

PerRun<Cache<Vec2, measurementsKept>> measurements;
PerRun<Cache<TextPicture, pixelsKept>> pictures;

// Whatever changes the layout or the look must be part of the key, or blocks that differ would
// share a result.
std::string KeyOf(const TextBlock& block, float pixelsPerUnit) {
    const TextStyle& style = block.style;
    std::string key = fmt::format("{} {} {} {} {} {} {} {} {} {} {}", pixelsPerUnit, static_cast<int>(block.align),
                                  block.wrapWidth, static_cast<int>(style.font), style.size, Pack(style.color),
                                  style.outline, Pack(style.outlineColor), style.gilt, style.shadow, style.lineHeight);
    for (const TextRun& run : block.runs) {
        // The length ahead of the text keeps a run that contains the separator from reading as two
        // runs.
        fmt::format_to(std::back_inserter(key), "|{} {} {} {}", run.color ? Pack(*run.color) : 0, run.scale,
                       run.text.size(), run.text);
    }
    return key;
}

bool StartsCharacter(char byte) {
    // Bytes of the form 10xxxxxx continue a character: of the two bytes of "é", C3 counts and A9
    // does not.
    return (static_cast<unsigned char>(byte) & 0xC0) != 0x80;
}

}  // namespace

size_t TextBlock::Characters(std::string_view text) {
    return static_cast<size_t>(std::ranges::count_if(text, StartsCharacter));
}

size_t TextBlock::Bound() {
    return CutAfter(maxCharacters);
}

size_t TextBlock::CutAfter(size_t kept) {
    size_t count = 0;
    for (const TextRun& run : runs) count += Characters(run.text);
    if (count <= kept) return count;
    size_t left = kept;
    for (auto run = runs.begin(); run != runs.end(); ++run) {
        const size_t characters = Characters(run->text);
        // A run that ends exactly at the cut is not skipped, so it receives the mark. Keeping 3 of
        // "abc", "def" gives "abc…"; keeping 4 gives "abc", "d…".
        if (characters < left) {
            left -= characters;
            continue;
        }
        size_t end = 0;
        for (size_t seen = 0; end < run->text.size(); ++end) {
            // Stops at the first byte of the first character to drop, so no character is split.
            if (StartsCharacter(run->text[end]) && seen++ == left) break;
        }
        run->text.resize(end);
        run->text += cutMark;
        runs.erase(std::next(run), runs.end());
        break;
    }
    return count;
}

Vec2 TextBlock::Measure() const {
    if (runs.empty() || style.size <= 0) return {wrapWidth, style.size * style.lineHeight};
    // Sizes are in units, so a density of 0 stands in the key for all densities.
    return measurements->Get(
        KeyOf(*this, 0), [this] { return TextPainter(*this).size(); }, [](Vec2) { return size_t{1}; });
}

TextPicture TextBlock::Render(float pixelsPerUnit) const {
    // The picture returned here has no texture.
    if (runs.empty() || style.size <= 0) return {};
    const auto pixelCount = [](const TextPicture& picture) {
        const ImageSize pixels = picture.texture->pixels();
        return static_cast<size_t>(pixels.width) * pixels.height;
    };
    return pictures->Get(
        KeyOf(*this, pixelsPerUnit), [&] { return TextPainter(*this).Paint(pixelsPerUnit); }, pixelCount);
}

}  // namespace gorvex
