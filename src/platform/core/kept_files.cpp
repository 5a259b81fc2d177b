/*
 * Keeps one process-wide set of normalised paths behind a lock: Keep adds to it, IsKept searches
 * it, and ForgetKeptUnder drops the part below a home. Within works on the text of the paths alone
 * and does not look at the disk.
 */
#include "platform/core/kept_files.h"

#include <mutex>
#include <set>

#include "platform/core/device.h"

namespace gorvex::Files {
namespace {

namespace fs = std::filesystem;

std::mutex keptLock;
std::set<fs::path> kept;

}  // namespace

bool IsKept(const fs::path& path) {
    const std::scoped_lock lock(keptLock);
    for (fs::path place = path.lexically_normal(); !place.empty(); place = place.parent_path()) {
        if (kept.contains(place)) return true;
        // The parent of a root is the root itself, so an absolute path would loop forever without
        // this.
        if (place == place.root_path()) break;
    }
    return false;
}

void Keep(const fs::path& path) {
    const std::scoped_lock lock(keptLock);
    kept.insert(path.lexically_normal());
}

void ForgetKeptUnder(const fs::path& home) {
    const std::scoped_lock lock(keptLock);
    std::erase_if(kept, [&home](const fs::path& path) { return Within(path, home).has_value(); });
}

std::optional<fs::path> Within(const fs::path& path, const fs::path& folder) {
    fs::path relative = path.lexically_normal().lexically_relative(folder.lexically_normal());
    // From /a/c, the path /a/b gives ../b and so lies outside; the folder itself gives "." and
    // counts as within.
    if (relative.empty() || *relative.begin() == "..") return std::nullopt;
    return relative;
}

std::string NameOf(const fs::path& path) {
    if (Device::exists()) {
        if (const std::optional<fs::path> relative = Within(path, Device::current().options().home)) {
            return relative->string();
        }
    }
    return path.filename().string();
}

}  // namespace gorvex::Files
