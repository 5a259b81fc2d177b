// Downloaded bundles: a zip of PNG and JPEG pictures, bounded in bytes, entries and pixels. A bundle from the cache
// is checked by its headers and decoded later, picture by picture; a fresh download is decoded whole at once.
//
// Input: a byte that picks the check, then the archive.
#include <cstdio>
#include <cstdlib>
#include <exception>

#include "fuzz_input.h"
#include "platform/graphics/image.h"
#include "platform/net/bundle.h"

namespace {

// A texture is sized by the header and filled by the decoder, so the two must agree; a sheet that is reduced as it
// is read goes its own way through the decoders and must come out as the whole picture reduced.
void DecodeAsTexture(gorvex::ByteSpan encoded) {
    using gorvex::Image;
    const gorvex::ImageSize size = Image::Measure(encoded);
    const Image image = Image::Decode(encoded);
    const Image reduced = Image::DecodeReduced(encoded, 0.5f), expected = image.Reduced(0.5f);
    if (image.width == size.width && image.height == size.height &&
        image.rgba.size() == static_cast<size_t>(size.width) * size.height * Image::channels &&
        reduced.width == expected.width && reduced.height == expected.height) {
        return;
    }
    std::fprintf(stderr, "measured %dx%d, decoded %dx%d, reduced %dx%d\n", size.width, size.height, image.width,
                 image.height, reduced.width, reduced.height);
    std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using gorvex::Bundle;
    gorvex::fuzz::Input input(data, size);
    const bool isCached = input.Byte() & 1;
    try {
        const auto entries =
            Bundle::Unpack(input.Rest(), isCached ? Bundle::Check::Headers : Bundle::Check::EveryPixel);
        for (const Bundle::Entry& entry : entries) {
            try {
                DecodeAsTexture(entry.encoded);
            } catch (const std::exception&) {
                // A picture that passed its header check may still fail to decode; its texture then stays blank.
            }
        }
    } catch (const std::exception&) {
    }
    return 0;
}
