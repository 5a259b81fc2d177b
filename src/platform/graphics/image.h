// Pictures in memory, and their PNG and JPEG forms. Safe on any thread.
#pragma once

#include <cstdint>
#include <functional>
#include <span>
#include <vector>

namespace gorvex {

struct ImageLimits {
    int maxSide = 4096;
};

struct ImageSize {
    int width = 0;
    int height = 0;
};

struct Image {
    static constexpr int channels = 4;

    int width = 0;
    int height = 0;
    std::vector<uint8_t> rgba;  // rows from the top; alpha is not premultiplied

    // All clear.
    static Image Blank(int width, int height);
    // Both raise for anything but a PNG or JPEG within the limits, which are checked before pixels are allocated.
    static ImageSize Measure(std::span<const uint8_t> encoded, ImageLimits limits = {});
    static Image Decode(std::span<const uint8_t> encoded, ImageLimits limits = {});
    // Decode(encoded).Reduced(share), except that a JPEG or a plain 8-bit PNG is reduced a band at a time as its rows
    // are read, so that the whole picture is never held. A share of 1 or more keeps every pixel.
    static Image DecodeReduced(std::span<const uint8_t> encoded, float share, ImageLimits limits = {});
    // Fills the next rows of a picture, from the top, each a full width of pixels.
    using RowReader = std::function<void(uint8_t* rows, int count)>;
    // What Reduced(share) makes of a picture of this size whose rows are read in turn; only a band of them is held.
    static Image ReducedFromRows(ImageSize size, float share, const RowReader& readRows);

    uint8_t* pixel(int x, int y) { return rgba.data() + (static_cast<size_t>(y) * width + x) * channels; }
    const uint8_t* pixel(int x, int y) const { return rgba.data() + (static_cast<size_t>(y) * width + x) * channels; }

    std::vector<uint8_t> EncodePng() const;
    Image Cropped(int left, int top, int newWidth, int newHeight) const;
    Image Resized(int newWidth, int newHeight) const;
    // Smaller by the share on each side, each new pixel the mean of the area it covers, in linear light.
    Image Reduced(float share) const;
};

}  // namespace gorvex
