/*
 * Reads and writes picture files, PNG through libpng's simplified interface and JPEG through
 * libjpeg. Both work directly on the pixel memory of an Image, so Pixel must stay four bytes in
 * the order r, g, b, a, with no gap between rows.
 */
#include <png.h>

#include <cstdio>
#include <stdexcept>

#include "image/image.h"

// It needs <cstdio> before it.
#include <jpeglib.h>

namespace gorvex::baker {

Image ReadPng(const fs::path& file) {
    png_image png{.version = PNG_IMAGE_VERSION};
    if (png_image_begin_read_from_file(&png, file.c_str())) {
        // Whatever the file holds is converted to 8-bit RGBA, which fits Pixel. A failure of
        // either step falls through to the throw.
        png.format = PNG_FORMAT_RGBA;
        Image image(static_cast<int>(png.width), static_cast<int>(png.height));
        if (png_image_finish_read(&png, nullptr, &image.at(0, 0), 0, nullptr)) return image;
    }
    throw std::runtime_error(file.string() + ": " + png.message);
}

void WritePng(const fs::path& file, const Image& image) {
    png_image png{.version = PNG_IMAGE_VERSION,
                  .width = static_cast<png_uint_32>(image.width()),
                  .height = static_cast<png_uint_32>(image.height()),
                  .format = PNG_FORMAT_RGBA,
                  .flags = PNG_IMAGE_FLAG_FAST};  // unfiltered rows also load faster
    if (!png_image_write_to_file(&png, file.c_str(), 0, &image.at(0, 0), 0, nullptr)) {
        throw std::runtime_error(file.string() + ": " + png.message);
    }
}

void WriteJpeg(const fs::path& file, const Image& image, int quality) {
    jpeg_compress_struct jpeg{};
    jpeg_error_mgr errors{};
    jpeg.err = jpeg_std_error(&errors);
    jpeg_create_compress(&jpeg);
    unsigned char* bytes = nullptr;
    unsigned long size = 0;
    jpeg_mem_dest(&jpeg, &bytes, &size);

    jpeg.image_width = image.width();
    jpeg.image_height = image.height();
    jpeg.input_components = sizeof(Pixel);
    // The fourth byte is skipped: alpha is lost, and clear pixels come out in their stored colour.
    jpeg.in_color_space = JCS_EXT_RGBX;
    // Depends on the colour space set above and resets quality and sampling, so it has to stand
    // between the two.
    jpeg_set_defaults(&jpeg);
    jpeg_set_quality(&jpeg, quality, TRUE);
    jpeg.optimize_coding = TRUE;
    // Colour at full resolution: thin gilt lines on ruby smear without it.
    jpeg.comp_info[0].h_samp_factor = 1;
    jpeg.comp_info[0].v_samp_factor = 1;

    jpeg_start_compress(&jpeg, TRUE);
    for (int y = 0; y < image.height(); ++y) {
        JSAMPROW row = const_cast<uint8_t*>(&image.at(0, y).r);
        jpeg_write_scanlines(&jpeg, &row, 1);
    }
    jpeg_finish_compress(&jpeg);
    jpeg_destroy_compress(&jpeg);

    // Address and size of the buffer are final only once compression has finished. The library
    // leaves it to the caller to free.
    const std::string encoded(reinterpret_cast<const char*>(bytes), size);
    std::free(bytes);
    WriteFile(file, encoded);
}

}  // namespace gorvex::baker
