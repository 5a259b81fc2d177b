// Pictures in memory, and their PNG and JPEG forms. Safe on any thread.
#pragma once

#include <cstdint>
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

    uint8_t* pixel(int x, int y) { return rgba.data() + (static_cast<size_t>(y) * width + x) * channels; }
    const uint8_t* pixel(int x, int y) const { return rgba.data() + (static_cast<size_t>(y) * width + x) * channels; }

    std::vector<uint8_t> EncodePng() const;
    Image Cropped(int left, int top, int newWidth, int newHeight) const;
    Image Resized(int newWidth, int newHeight) const;
    // Smaller by the share on each side, each new pixel the mean of the area it covers, in linear light.
    Image Reduced(float share) const;
};

}  // namespace gorvex
