// PNG and JPEG, decoded straight into the picture's own memory.
#include <png.h>

#include <cstdio>
#include <stdexcept>
#include <string>

#include <fmt/format.h>

#include "platform/core/bytes.h"
#include "platform/graphics/image.h"

// They need <cstdio> before them.
#include <jerror.h>
#include <jpeglib.h>

namespace gorvex {
namespace {

[[noreturn]] void RaiseUnreadable(std::string_view reason) {
    throw std::runtime_error(fmt::format("unreadable picture: {}", reason));
}

struct Png : png_image {
    Png() : png_image{.version = PNG_IMAGE_VERSION} {}
    ~Png() { png_image_free(this); }
    Png(const Png&) = delete;
    Png& operator=(const Png&) = delete;
};

class PngReader {
public:
    ImageSize ReadHeader(ByteSpan encoded) {
        if (!png_image_begin_read_from_memory(&png_, encoded.data(), encoded.size())) RaiseUnreadable(png_.message);
        return {static_cast<int>(png_.width), static_cast<int>(png_.height)};
    }

    void ReadPixels(Image& image) {
        png_.format = PNG_FORMAT_RGBA;
        png_.flags |= PNG_IMAGE_FLAG_16BIT_sRGB;
        if (!png_image_finish_read(&png_, nullptr, image.rgba.data(), 0, nullptr)) RaiseUnreadable(png_.message);
    }

private:
    Png png_;
};

class JpegReader {
public:
    JpegReader() {
        jpeg_.err = jpeg_std_error(&errors_);
        errors_.error_exit = Fail;
        // The library would fill a cut-off picture with grey and carry on.
        errors_.emit_message = [](j_common_ptr jpeg, int /*level*/) {
            if (jpeg->err->msg_code == JWRN_JPEG_EOF) Fail(jpeg);
        };
        jpeg_create_decompress(&jpeg_);
    }
    ~JpegReader() { jpeg_destroy_decompress(&jpeg_); }
    JpegReader(const JpegReader&) = delete;
    JpegReader& operator=(const JpegReader&) = delete;

    ImageSize ReadHeader(ByteSpan encoded) {
        jpeg_mem_src(&jpeg_, encoded.data(), encoded.size());
        jpeg_read_header(&jpeg_, TRUE);
        return {static_cast<int>(jpeg_.image_width), static_cast<int>(jpeg_.image_height)};
    }

    void ReadPixels(Image& image) {
        jpeg_.out_color_space = JCS_EXT_RGBA;
        jpeg_start_decompress(&jpeg_);
        for (int y = 0; y < image.height; ++y) {
            JSAMPROW row = image.pixel(0, y);
            jpeg_read_scanlines(&jpeg_, &row, 1);
        }
    }

private:
    static void Fail(j_common_ptr jpeg) {
        char message[JMSG_LENGTH_MAX];
        jpeg->err->format_message(jpeg, message);
        RaiseUnreadable(message);
    }

    jpeg_error_mgr errors_{};
    jpeg_decompress_struct jpeg_{};
};

template <class Reader>
ImageSize ReadWith(ByteSpan encoded, ImageLimits limits, Image* pixels) {
    Reader reader;
    const ImageSize size = reader.ReadHeader(encoded);
    if (size.width > limits.maxSide || size.height > limits.maxSide) {
        RaiseUnreadable(fmt::format("{}x{} pixels are too many", size.width, size.height));
    }
    if (pixels) {
        *pixels = Image::Blank(size.width, size.height);
        reader.ReadPixels(*pixels);
    }
    return size;
}

ImageSize Read(ByteSpan encoded, ImageLimits limits, Image* pixels) {
    if (AsText(encoded).starts_with("\x89PNG")) return ReadWith<PngReader>(encoded, limits, pixels);
    if (AsText(encoded).starts_with("\xFF\xD8")) return ReadWith<JpegReader>(encoded, limits, pixels);
    RaiseUnreadable("neither PNG nor JPEG");
}

}  // namespace

ImageSize Image::Measure(std::span<const uint8_t> encoded, ImageLimits limits) {
    return Read(encoded, limits, nullptr);
}

Image Image::Decode(std::span<const uint8_t> encoded, ImageLimits limits) {
    Image image;
    Read(encoded, limits, &image);
    return image;
}

std::vector<uint8_t> Image::EncodePng() const {
    Png png;
    png.width = width;
    png.height = height;
    png.format = PNG_FORMAT_RGBA;
    png.flags = PNG_IMAGE_FLAG_FAST;
    png_alloc_size_t size = PNG_IMAGE_PNG_SIZE_MAX(png);
    Bytes encoded(size);
    if (!png_image_write_to_memory(&png, encoded.data(), &size, 0, rgba.data(), 0, nullptr)) {
        throw std::runtime_error(fmt::format("cannot encode the picture: {}", png.message));
    }
    encoded.resize(size);
    encoded.shrink_to_fit();
    return encoded;
}

}  // namespace gorvex
