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
    int width = 0;
    int height = 0;
    std::vector<uint8_t> rgba;  // rows from the top; alpha is not premultiplied

    // Both raise for anything but a PNG or JPEG within the limits, which are checked before pixels are allocated.
    static ImageSize Measure(std::span<const uint8_t> encoded, ImageLimits limits = {});
    static Image Decode(std::span<const uint8_t> encoded, ImageLimits limits = {});

    std::vector<uint8_t> EncodePng() const;
    Image Cropped(int left, int top, int newWidth, int newHeight) const;
    Image Resized(int newWidth, int newHeight) const;
};

}  // namespace gorvex
