/*
 * Makes blank, cropped and resampled pictures, each a new Image that leaves its source untouched.
 * Blank() allocates them and so guards their size, and stb does the resampling with colour taken
 * as sRGB and weighted by alpha. Reduced() shrinks a picture held whole; ReducedFromRows() runs
 * the same filter over bands of rows pulled from a reader, carrying the rows that two bands share
 * from one to the next.
 */
#include "platform/graphics/image.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include <stb_image_resize.h>

namespace gorvex {

namespace {

constexpr int alphaChannel = 3;

ImageSize ReducedSize(int width, int height, float share) {
    if (!(share > 0 && share < 1)) throw std::invalid_argument("a reduction makes a picture smaller");
    const auto side = [share](int pixels) { return std::max(static_cast<int>(std::lround(pixels * share)), 1); };
    return {side(width), side(height)};
}

}  // namespace

Image Image::Blank(int width, int height) {
    if (width <= 0 || height <= 0) throw std::invalid_argument("a picture cannot be empty");
    return {width, height, std::vector<uint8_t>(static_cast<size_t>(width) * height * channels)};
}

Image Image::Cropped(int left, int top, int newWidth, int newHeight) const {
    // Subtracting on the right keeps a huge size from overflowing a sum. A size of zero or less
    // gets through here, and Blank() raises for it.
    if (left < 0 || top < 0 || newWidth > width - left || newHeight > height - top) {
        throw std::out_of_range("the crop lies outside the picture");
    }
    Image part = Blank(newWidth, newHeight);
    for (int y = 0; y < newHeight; ++y) std::copy_n(pixel(left, top + y), newWidth * channels, part.pixel(0, y));
    return part;
}

Image Image::Resized(int newWidth, int newHeight) const {
    Image resized = Blank(newWidth, newHeight);
    if (!stbir_resize_uint8_srgb(rgba.data(), width, height, 0, resized.rgba.data(), newWidth, newHeight, 0, channels,
                                 alphaChannel, 0)) {
        throw std::runtime_error("cannot resize the picture");
    }
    return resized;
}

Image Image::Reduced(float share) const {
    const ImageSize size = ReducedSize(width, height, share);
    Image reduced = Blank(size.width, size.height);
    if (!stbir_resize_uint8_generic(rgba.data(), width, height, 0, reduced.rgba.data(), reduced.width, reduced.height,
                                    0, channels, alphaChannel, 0, STBIR_EDGE_CLAMP, STBIR_FILTER_BOX,
                                    STBIR_COLORSPACE_SRGB, nullptr)) {
        throw std::runtime_error("cannot reduce the picture");
    }
    return reduced;
}

Image Image::ReducedFromRows(ImageSize size, float share, const RowReader& readRows) {
    const ImageSize reducedSize = ReducedSize(size.width, size.height, share);
    Image reduced = Blank(reducedSize.width, reducedSize.height);
    // Reduced() works out the scales so; the bands must weigh each row as it would.
    const float xScale = static_cast<float>(reduced.width) / size.width;
    // Taken from the rounded size, not from the share: 5 rows at 0.5 become 3, a scale of 0.6.
    const float yScale = static_cast<float>(reduced.height) / size.height;
    const size_t rowBytes = static_cast<size_t>(size.width) * channels;
    // About a hundred rows of the full picture at the reductions that the window asks for.
    constexpr int bandRows = 64;
    std::vector<uint8_t> band;  // rows [held, read) of the full picture
    int held = 0, read = 0;
    // Halving 400 rows, the first band reads rows 0 to 128 and the second needs 127 to 256, so 127
    // and 128 are kept and 128 new ones are read.
    for (int first = 0; first < reduced.height; first += bandRows) {
        const int last = std::min(first + bandRows, reduced.height);
        // Every row that reaches into the band's, and one more on each side.
        const int from = std::max(static_cast<int>(std::floor(first / yScale)) - 1, 0);
        const int to = std::min(static_cast<int>(std::ceil(last / yScale)) + 1, size.height);
        // Only the rows before this band's are dropped: the reader cannot go back for those that
        // two bands share.
        band.erase(band.begin(), band.begin() + static_cast<ptrdiff_t>((from - held) * rowBytes));
        held = from;
        band.resize((to - held) * rowBytes);
        readRows(band.data() + (read - held) * rowBytes, to - read);
        read = to;
        // The band's first row lies this many rows of the reduced picture above the first that it makes.
        const auto shift = static_cast<float>(first - static_cast<double>(from) * yScale);
        // The shift places the band within the whole picture: in the halving above, the second
        // band has 64 - 127 * 0.5 = 0.5.
        if (!stbir_resize_subpixel(band.data(), size.width, to - from, 0, reduced.pixel(0, first), reduced.width,
                                   last - first, 0, STBIR_TYPE_UINT8, channels, alphaChannel, 0, STBIR_EDGE_CLAMP,
                                   STBIR_EDGE_CLAMP, STBIR_FILTER_BOX, STBIR_FILTER_BOX, STBIR_COLORSPACE_SRGB, nullptr,
                                   xScale, yScale, 0, shift)) {
            throw std::runtime_error("cannot reduce the picture");
        }
    }
    return reduced;
}

}  // namespace gorvex
