#include "platform/core/opened_folders.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <mutex>
#include <optional>
#include <vector>

#include "platform/core/kept_files.h"

namespace gorvex::Files {

namespace fs = std::filesystem;

struct HeldFolders {
    struct Folder {
        fs::path relative;  // from the home, "." for the home itself
        int descriptor;
    };

    HeldFolders() = default;
    HeldFolders(const HeldFolders&) = delete;
    HeldFolders& operator=(const HeldFolders&) = delete;
    ~HeldFolders() {
        for (const Folder& folder : folders) close(folder.descriptor);
    }

    fs::path home;
    std::vector<Folder> folders;  // the deepest first
};

namespace {

std::mutex heldLock;
std::shared_ptr<const HeldFolders> held;

std::shared_ptr<const HeldFolders> Current() {
    const std::scoped_lock lock(heldLock);
    return held;
}

// A folder removed in the run takes no new files; what the link or the folder above holds then is the only place.
bool IsRemoved(int descriptor) {
    struct stat status{};
    return fstat(descriptor, &status) != 0 || status.st_nlink == 0;
}

// The held folder deepest on the way to the path, and the rest of the way from it.
std::optional<std::pair<int, fs::path>> Find(const HeldFolders& folders, const fs::path& relative) {
    for (const HeldFolders::Folder& folder : folders.folders) {
        const std::optional<fs::path> rest =
            folder.relative == "." ? std::optional(relative) : Within(relative, folder.relative);
        if (rest && !IsRemoved(folder.descriptor)) return std::pair(folder.descriptor, *rest);
    }
    return std::nullopt;
}

}  // namespace

void CloseFolders() {
    const std::scoped_lock lock(heldLock);
    held.reset();
}

void OpenFolders(const fs::path& home) {
    auto opened = std::make_shared<HeldFolders>();
    opened->home = home.lexically_normal();
    // A folder that is missing now is reached through the one above it, as it is made.
    for (const char* relative : {"data/preferences", "data", "."}) {
        const int descriptor = open((opened->home / relative).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        if (descriptor >= 0) opened->folders.push_back({.relative = relative, .descriptor = descriptor});
    }
    const std::scoped_lock lock(heldLock);
    held = std::move(opened);
}

Place::Place(const fs::path& path) : folder_(AT_FDCWD), name_(path.string()) {
    std::shared_ptr<const HeldFolders> folders = Current();
    // Held for the run that opened them, which lets them go as it ends; a file elsewhere is reached by its path. The
    // run itself is not asked: the back end's threads come here too, and may outlive it.
    if (!folders) return;
    const std::optional<fs::path> relative = Within(path, folders->home);
    if (!relative) return;
    if (const auto found = Find(*folders, *relative)) {
        folder_ = found->first;
        name_ = found->second.string();
        held_ = std::move(folders);
    }
}

}  // namespace gorvex::Files
