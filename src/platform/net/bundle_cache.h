// The bundles that have been downloaded, by address and version. The local server's port changes from run to run, so
// the host of a loopback address does not count.
#pragma once

#include <filesystem>
#include <string>

#include "platform/core/bytes.h"

namespace gorvex::BundleCache {

// The cache is a plain folder, so it needs no time to open.
inline bool isReady() {
    return true;
}

bool IsVersionCached(const std::string& url, int version);
void Clear();

std::filesystem::path PathOf(const std::string& url, int version);
// Also drops the bundle's other versions. Safe on any thread.
void Store(const std::filesystem::path& path, ByteSpan archive);

}  // namespace gorvex::BundleCache
