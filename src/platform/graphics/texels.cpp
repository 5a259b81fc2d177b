/*
 * Premultiplies a picture and derives its smaller copies, each averaged from the one before.
 * Premultiplying has to come before halving, or the colours of clear texels would weigh as much as
 * those of opaque ones. SourceLine picks the rows and columns that Halved reads, and Mean averages
 * each block of four pixels.
 */
#include "platform/graphics/texels.h"

#include <algorithm>
#include <cstring>

namespace gorvex {
namespace {

// Counts the full picture, so 64 by 64 ends at 8 by 8.
constexpr size_t mostCopies = 4;
constexpr uint32_t evenBytes = 0x00FF00FF;

uint32_t Load(const uint8_t* pixel) {
    uint32_t value;
    std::memcpy(&value, pixel, sizeof value);
    return value;
}

void Premultiply(Image& image) {
    uint8_t* const end = image.rgba.data() + image.rgba.size();
    for (uint8_t* pixel = image.rgba.data(); pixel != end; pixel += Image::channels) {
        const unsigned alpha = pixel[3];
        if (alpha == 255) continue;
        // Rounds to nearest: 101 at alpha 128 is 50.7 and becomes 51.
        for (int i = 0; i < 3; ++i) pixel[i] = static_cast<uint8_t>((pixel[i] * alpha + 127) / 255);
    }
}

// Two channels at a time, each with room to carry.
uint32_t Mean(uint32_t a, uint32_t b, uint32_t c, uint32_t d) {
    const auto lanes = [&](int shift) {
        // Four bytes and the rounding 2 reach at most 1022, which fits the 16 bits of a lane. The
        // mask after the shift drops the bits that slid down from the upper lane.
        const uint32_t sum = (a >> shift & evenBytes) + (b >> shift & evenBytes) + (c >> shift & evenBytes) +
                             (d >> shift & evenBytes) + 0x00020002;
        return (sum >> 2 & evenBytes) << shift;
    };
    return lanes(0) | lanes(8);
}

// An odd side loses its middle line, which keeps every texel within half a texel of its place.
int SourceLine(int line, int sourceLines) {
    return 2 * line + (sourceLines % 2 == 1 && line >= sourceLines / 4 ? 1 : 0);
}

Image Halved(const Image& source) {
    Image half = Image::Blank(source.width / 2, source.height / 2);
    const int width = half.width, sourceWidth = source.width;
    for (int y = 0; y < half.height; ++y) {
        const uint8_t* upper = source.pixel(0, SourceLine(y, source.height));
        const uint8_t* lower = upper + static_cast<ptrdiff_t>(sourceWidth) * Image::channels;
        uint8_t* out = half.pixel(0, y);
        for (int x = 0; x < width; ++x, out += Image::channels) {
            const int left = SourceLine(x, sourceWidth) * Image::channels, right = left + Image::channels;
            const uint32_t mean =
                Mean(Load(upper + left), Load(upper + right), Load(lower + left), Load(lower + right));
            std::memcpy(out, &mean, sizeof mean);
        }
    }
    return half;
}

}  // namespace

Texels MakeTexels(Image image, bool withHalves) {
    Premultiply(image);
    Texels copies;
    copies.push_back(std::move(image));
    // A side of 1 would halve to nothing, so 40 by 3 stops at 20 by 1.
    while (withHalves && copies.size() < mostCopies && std::min(copies.back().width, copies.back().height) >= 2) {
        copies.push_back(Halved(copies.back()));
    }
    return copies;
}

Texels HalvedCopies(const Image& premultiplied, int most) {
    Texels copies;
    // A negative count would become a huge size here; the signed comparison below then makes no
    // copies for it.
    copies.reserve(std::max(most, 0));
    for (const Image* last = &premultiplied; std::ssize(copies) < most && std::min(last->width, last->height) >= 2;
         last = &copies.back()) {
        copies.push_back(Halved(*last));
    }
    return copies;
}

}  // namespace gorvex
