/*
 * Maps an address and version to a file name made of digests, and keeps one version of each bundle
 * by reading those names back. PathOf and Store must therefore agree on the order of the dotted
 * parts.
 */
#include "platform/net/bundle_cache.h"

#include <fmt/format.h>

#include "platform/core/device.h"
#include "platform/core/files.h"
#include "platform/core/text.h"
#include "platform/net/url.h"

namespace gorvex::BundleCache {
namespace {

namespace fs = std::filesystem;

fs::path Folder() {
    return Device::current().cachePath() / "bundles";
}

// FNV-1a. Addresses come from servers, so they are digested instead of becoming file names.
uint64_t Digest(std::string_view text) {
    uint64_t digest = 0xCBF29CE484222325;
    for (const uint8_t byte : AsBytes(text)) digest = (digest ^ byte) * 0x100000001B3;
    return digest;
}

}  // namespace

fs::path PathOf(const std::string& url, int version) {
    // An address that does not parse is used whole as the path, so it still gets a stable name.
    const Url parts = Url::Parse(url).value_or(Url{.path = url});
    const std::string place = (parts.isLoopback() ? "" : parts.host) + parts.path;
    return Folder() / fmt::format("{:016x}.{}.{:016x}.zip", Digest(place), version, Digest(parts.query));
}

bool IsVersionCached(const std::string& url, int version) {
    return Files::Exists(PathOf(url, version));
}

void Store(const fs::path& path, ByteSpan archive) {
    Files::Write(path, archive);
    const auto stored = Text::Split(path.filename().string(), '.');
    for (const fs::path& file : Files::List(path.parent_path())) {
        const auto other = Text::Split(file.filename().string(), '.');
        // Names split into place, version, query and ending. Storing version 3 deletes version 2
        // of the same place whatever its query, but keeps version 3 with another query. Comparing
        // sizes first keeps the indexing within bounds for stray files.
        if (other.size() == stored.size() && other[0] == stored[0] && other[1] != stored[1]) Files::Delete(file);
    }
}

void Clear() {
    for (const fs::path& file : Files::List(Folder())) Files::Delete(file);
}

}  // namespace gorvex::BundleCache
