/*
 * Rounds the channels of an image and writes PNG files with libpng's default compression, which is
 * slower but tighter than the fast mode; the writer itself does not round.
 */
#include "image/compact_png.h"

#include <png.h>

#include <algorithm>
#include <stdexcept>

namespace gorvex::baker {

void Coarsen(Image& image, int step) {
    const auto round = [step](int value) {
        // With step 8, 11 becomes 8 and 13 becomes 16; 253 would become 256, hence the cap.
        return static_cast<uint8_t>(std::min(255, (value + step / 2) / step * step));
    };
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            Pixel& pixel = image.at(x, y);
            const uint8_t alpha = round(pixel.a);
            // When alpha rounds to 0, the colour is dropped too.
            pixel = alpha == 0 ? Pixel{} : Pixel{round(pixel.r), round(pixel.g), round(pixel.b), alpha};
        }
    }
}

void WriteCompactPng(const fs::path& file, const Image& image) {
    png_image png{.version = PNG_IMAGE_VERSION,
                  .width = static_cast<png_uint_32>(image.width()),
                  .height = static_cast<png_uint_32>(image.height()),
                  .format = PNG_FORMAT_RGBA};
    if (!png_image_write_to_file(&png, file.c_str(), 0, &image.at(0, 0), 0, nullptr)) {
        throw std::runtime_error(file.string() + ": " + png.message);
    }
}

}  // namespace gorvex::baker
