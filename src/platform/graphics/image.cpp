#include "platform/graphics/image.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include <stb_image_resize.h>

namespace gorvex {

Image Image::Blank(int width, int height) {
    if (width <= 0 || height <= 0) throw std::invalid_argument("a picture cannot be empty");
    return {width, height, std::vector<uint8_t>(static_cast<size_t>(width) * height * channels)};
}

Image Image::Cropped(int left, int top, int newWidth, int newHeight) const {
    if (left < 0 || top < 0 || newWidth > width - left || newHeight > height - top) {
        throw std::out_of_range("the crop lies outside the picture");
    }
    Image part = Blank(newWidth, newHeight);
    for (int y = 0; y < newHeight; ++y) std::copy_n(pixel(left, top + y), newWidth * channels, part.pixel(0, y));
    return part;
}

Image Image::Resized(int newWidth, int newHeight) const {
    constexpr int alphaChannel = 3;
    Image resized = Blank(newWidth, newHeight);
    if (!stbir_resize_uint8_srgb(rgba.data(), width, height, 0, resized.rgba.data(), newWidth, newHeight, 0, channels,
                                 alphaChannel, 0)) {
        throw std::runtime_error("cannot resize the picture");
    }
    return resized;
}

Image Image::Reduced(float share) const {
    constexpr int alphaChannel = 3;
    if (!(share > 0 && share < 1)) throw std::invalid_argument("a reduction makes a picture smaller");
    const auto side = [share](int pixels) { return std::max(static_cast<int>(std::lround(pixels * share)), 1); };
    Image reduced = Blank(side(width), side(height));
    if (!stbir_resize_uint8_generic(rgba.data(), width, height, 0, reduced.rgba.data(), reduced.width, reduced.height,
                                    0, channels, alphaChannel, 0, STBIR_EDGE_CLAMP, STBIR_FILTER_BOX,
                                    STBIR_COLORSPACE_SRGB, nullptr)) {
        throw std::runtime_error("cannot reduce the picture");
    }
    return reduced;
}

}  // namespace gorvex
