// PNG and JPEG, decoded straight into the picture's own memory.
#include <png.h>

#include <algorithm>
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

// Formats the reason into the exception's own string, so it may come from a buffer that unwinding
// destroys, such as png_.message. The libraries' error hooks end here too, as they must not
// return.
[[noreturn]] void RaiseUnreadable(std::string_view reason) {
    throw std::runtime_error(fmt::format("unreadable picture: {}", reason));
}

// Frees what libpng hangs on the struct, on a throw as well. The fields not named start at zero,
// which libpng needs before a read, and a copy would free the same memory twice.
struct Png : png_image {
    Png() : png_image{.version = PNG_IMAGE_VERSION} {}
    ~Png() { png_image_free(this); }
    Png(const Png&) = delete;
    Png& operator=(const Png&) = delete;
};

// ReadHeader() must come first, and the encoded bytes must outlive the reader, since ReadPixels()
// goes on reading from them.
class PngReader {
public:
    ImageSize ReadHeader(ByteSpan encoded) {
        if (!png_image_begin_read_from_memory(&png_, encoded.data(), encoded.size())) RaiseUnreadable(png_.message);
        return {static_cast<int>(png_.width), static_cast<int>(png_.height)};
    }

    void ReadPixels(Image& image) {
        png_.format = PNG_FORMAT_RGBA;
        // Added to the flags that the header read has set. It takes 16-bit samples that name no
        // gamma as sRGB, not linear.
        png_.flags |= PNG_IMAGE_FLAG_16BIT_sRGB;
        if (!png_image_finish_read(&png_, nullptr, image.rgba.data(), 0, nullptr)) RaiseUnreadable(png_.message);
    }

private:
    Png png_;
};

// The full library, for reading a plain 8-bit PNG a few rows at a time. Anything else is left to PngReader, which
// also brings other forms and gammas to sRGB.
class PngRowReader {
public:
    explicit PngRowReader(ByteSpan encoded) : left_(encoded) {
        png_ = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, Fail, [](png_structp, png_const_charp) {});
        if (!png_) RaiseUnreadable("out of memory");
        // A failure here is met in ReadHeader(): a throw from the constructor would skip the
        // destructor and leak png_.
        info_ = png_create_info_struct(png_);
        // libpng keeps this pointer and hands it back at each read, so the reader must stay where
        // it was made.
        png_set_read_fn(png_, this, [](png_structp png, png_bytep into, size_t count) {
            auto& reader = *static_cast<PngRowReader*>(png_get_io_ptr(png));
            if (count > reader.left_.size()) png_error(png, "the picture is cut off");
            std::copy_n(reader.left_.data(), count, into);
            reader.left_ = reader.left_.subspan(count);
        });
    }
    ~PngRowReader() { png_destroy_read_struct(&png_, &info_, nullptr); }
    PngRowReader(const PngRowReader&) = delete;
    PngRowReader& operator=(const PngRowReader&) = delete;

    // Whether the rows can be read as they stand.
    bool ReadHeader() {
        if (!info_) return false;
        png_read_info(png_, info_);
        // No conversions are set up, so the file's rows must already match Image: an RGB one would
        // give 3 bytes a pixel, an interlaced one would come in several passes, and a gAMA chunk
        // could call for other colours.
        return png_get_bit_depth(png_, info_) == 8 && png_get_color_type(png_, info_) == PNG_COLOR_TYPE_RGBA &&
               png_get_interlace_type(png_, info_) == PNG_INTERLACE_NONE && !png_get_valid(png_, info_, PNG_INFO_gAMA);
    }

    void ReadRows(uint8_t* rows, int count) {
        const size_t rowBytes = png_get_rowbytes(png_, info_);
        for (int row = 0; row < count; ++row) png_read_row(png_, rows + row * rowBytes, nullptr);
    }

private:
    // Raised through the library, as the JPEG reader's are.
    [[noreturn]] static void Fail(png_structp /*png*/, png_const_charp message) { RaiseUnreadable(message); }

    ByteSpan left_;
    png_structp png_ = nullptr;
    png_infop info_ = nullptr;
};

class JpegReader {
public:
    JpegReader() {
        jpeg_.err = jpeg_std_error(&errors_);
        errors_.error_exit = Fail;
        // The library would fill a cut-off picture with grey and carry on.
        errors_.emit_message = [](j_common_ptr jpeg, int /*level*/) {
            // Other warnings and traces are dropped here, and decoding goes on.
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
        StartRows();
        ReadRows(image.rgba.data(), image.height);
    }

    void StartRows() {
        // Reading the header sets a default colour space, so this must come after it and before
        // the start. The alpha that is added is 255.
        jpeg_.out_color_space = JCS_EXT_RGBA;
        jpeg_start_decompress(&jpeg_);
    }

    void ReadRows(uint8_t* rows, int count) {
        const size_t rowBytes = static_cast<size_t>(jpeg_.output_width) * Image::channels;
        for (int y = 0; y < count; ++y) {
            JSAMPROW row = rows + y * rowBytes;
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

// A side equal to the limit passes: with 4096, a picture of 4096x4096 is read and one of 4097x1 is
// not.
void CheckLimits(ImageSize size, ImageLimits limits) {
    if (size.width > limits.maxSide || size.height > limits.maxSide) {
        RaiseUnreadable(fmt::format("{}x{} pixels are too many", size.width, size.height));
    }
}

// Without pixels it stops after the header, so a picture that measures well may still fail to
// decode.
template <class Reader>
ImageSize ReadWith(ByteSpan encoded, ImageLimits limits, Image* pixels) {
    Reader reader;
    const ImageSize size = reader.ReadHeader(encoded);
    CheckLimits(size, limits);
    if (pixels) {
        *pixels = Image::Blank(size.width, size.height);
        reader.ReadPixels(*pixels);
    }
    return size;
}

// The first bytes choose the reader, which checks the rest itself; input too short for either,
// even empty, raises.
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

Image Image::DecodeReduced(std::span<const uint8_t> encoded, float share, ImageLimits limits) {
    // Measuring checks the limits for the row readers, which do not, and lets only PNG and JPEG
    // past, so what is not JPEG below is PNG.
    const ImageSize size = Measure(encoded, limits);
    if (share >= 1) return Decode(encoded, limits);
    if (AsText(encoded).starts_with("\xFF\xD8")) {
        JpegReader reader;
        reader.ReadHeader(encoded);
        reader.StartRows();
        return ReducedFromRows(size, share, [&reader](uint8_t* rows, int count) { reader.ReadRows(rows, count); });
    }
    PngRowReader reader(encoded);
    // The row reader has used up the header by now, so Decode() starts again from the first byte.
    if (!reader.ReadHeader()) return Decode(encoded, limits).Reduced(share);
    return ReducedFromRows(size, share, [&reader](uint8_t* rows, int count) { reader.ReadRows(rows, count); });
}

std::vector<uint8_t> Image::EncodePng() const {
    Png png;
    png.width = width;
    png.height = height;
    png.format = PNG_FORMAT_RGBA;
    png.flags = PNG_IMAGE_FLAG_FAST;
    // The most the file could take; the write sets size to what it did take, and the rest is given
    // back.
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
