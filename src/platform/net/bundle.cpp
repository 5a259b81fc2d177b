/*
 * Turns a downloaded zip into named textures. Unpack checks entry by entry against limits on
 * count, bytes and pixels, and raises at the first breach, so a caller gets all entries or none.
 * The constructor then wraps the still encoded pictures as textures, and Preload has them decoded
 * while frames go on.
 */
#include "platform/net/bundle.h"

#include <algorithm>
#include <stdexcept>

#include <fmt/format.h>
#include <zip.h>

#include "platform/scene/world.h"

namespace gorvex {
namespace {

constexpr zip_int64_t maxEntries = 64;
// Summed over all entries: eight pictures of 2048 by 2048 use it up exactly.
constexpr int64_t maxPixels = 32 << 20;
constexpr double preloadLimit = 2;  // seconds; a window that is not drawn takes no pictures

using Archive = std::unique_ptr<zip_t, decltype(&zip_discard)>;

void Require(bool isTrue, std::string_view complaint) {
    if (!isTrue) throw std::runtime_error(fmt::format("bad bundle: {}", complaint));
}

// The archive reads straight from the given bytes, which must outlive it. Opening takes over the
// source only on success, so a failure has to free it here.
Archive Open(ByteSpan bytes) {
    zip_source_t* source = zip_source_buffer_create(bytes.data(), bytes.size(), 0, nullptr);
    Archive archive(source ? zip_open_from_source(source, ZIP_RDONLY, nullptr) : nullptr, zip_discard);
    if (!archive) zip_source_free(source);
    Require(archive != nullptr, "not a zip archive");
    return archive;
}

Bundle::Entry ReadEntry(zip_t* archive, zip_uint64_t index, size_t room) {
    zip_stat_t status;
    Require(zip_stat_index(archive, index, 0, &status) == 0, "unreadable entry");
    const std::string_view name = status.name;
    Require(name.ends_with(".png") || name.ends_with(".jpg"), "an entry is no picture");
    // Tested before the buffer is allocated, so the size an entry states cannot claim more memory
    // than the room left.
    Require(status.size <= room, "too many bytes");

    const std::unique_ptr<zip_file_t, decltype(&zip_fclose)> file(zip_fopen_index(archive, index, 0), zip_fclose);
    Bytes content(status.size);
    uint8_t beyond = 0;
    // The checksum is only tested by a read that meets the end.
    Require(file && zip_fread(file.get(), content.data(), content.size()) == std::ssize(content) &&
                zip_fread(file.get(), &beyond, 1) == 0,
            "damaged entry");
    // Only the last ending goes: "a.b.png" becomes "a.b".
    return {.name = std::string(name.substr(0, name.rfind('.'))), .encoded = std::move(content)};
}

}  // namespace

std::vector<Bundle::Entry> Bundle::Unpack(ByteSpan bytes, Check check) {
    const Archive archive = Open(bytes);
    const zip_int64_t count = zip_get_num_entries(archive.get(), 0);
    Require(count > 0 && count <= maxEntries, "no entries or too many");

    std::vector<Entry> entries;
    size_t room = maxSize;
    int64_t pixels = 0;
    for (zip_int64_t index = 0; index < count; ++index) {
        // This reference holds for one round only, as the next emplace_back may move the entries.
        const Entry& entry = entries.emplace_back(ReadEntry(archive.get(), index, room));
        // The limit is shared: after an entry of 30 MiB, one of 3 MiB no longer fits into 32.
        room -= entry.encoded.size();
        const ImageSize size = Image::Measure(entry.encoded);
        pixels += int64_t{size.width} * size.height;
        Require(pixels <= maxPixels, "too many pixels");
        // The image is thrown away; decoding serves to raise for damage that the header does not
        // show.
        if (check == Check::EveryPixel) Image::Decode(entry.encoded);
    }
    return entries;
}

Bundle::Bundle(std::vector<Entry> entries) {
    // "a.png" and "a.jpg" both arrive as "a", and the later one replaces the earlier.
    for (Entry& entry : entries) pictures_[entry.name] = Texture::FromEncoded(std::move(entry.encoded));
}

TexturePtr Bundle::LoadAsset(std::string_view name) const {
    const TexturePtr* picture = pictures_.Find(name);
    return picture ? *picture : nullptr;
}

// The pointer is taken by value so that the routine itself keeps the bundle alive between frames.
// When the deadline passes it simply ends, even if some pictures are not ready.
Routine Bundle::Preload(BundlePtr bundle) {
    if (!bundle) co_return;
    for (const auto& [name, picture] : bundle->pictures_) picture->Preload();
    const double deadline = Time::realNow() + preloadLimit;
    const auto isReady = [](const auto& entry) { return entry.second->isReady(); };
    while (!std::ranges::all_of(bundle->pictures_, isReady) && Time::realNow() < deadline) co_await NextFrame();
}

}  // namespace gorvex
