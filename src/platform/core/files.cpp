/*
 * Puts the changes held back by Together in front of the disk: reads, existence checks and
 * listings take a waiting change into account first, and writes and deletes go to the disk only
 * when Wait does not take them.
 */
#include "platform/core/files.h"

#include <algorithm>
#include <cerrno>

#include "platform/core/file_calls.h"
#include "platform/core/held_writes.h"
#include "platform/core/kept_files.h"
#include "platform/core/opened_folders.h"
#include "platform/core/save_landing.h"
#include "platform/core/save_troubles.h"

namespace gorvex::Files {

namespace fs = std::filesystem;

Bytes Read(const fs::path& path, size_t maxSize) {
    // The outer optional is empty when no change waits for the path, the inner one when the
    // waiting change is a delete, which reads as a missing file.
    if (const std::optional<std::optional<Bytes>> change = FindWaiting(path)) {
        if (!*change) Fail(Action::Read, path, ENOENT);
        if ((*change)->size() > maxSize) Fail(Action::Read, path, EFBIG);
        return **change;
    }
    return ReadNow(path, maxSize);
}

std::string ReadText(const fs::path& path, size_t maxSize) {
    return std::string(AsText(Read(path, maxSize)));
}

void Write(const fs::path& path, ByteSpan content) {
    if (IsOutOfReach(path) || Wait(path, Bytes(content.begin(), content.end()))) return;
    WriteNow(path, content);
}

void WriteText(const fs::path& path, std::string_view content) {
    Write(path, AsBytes(content));
}

bool Exists(const fs::path& path) {
    if (const std::optional<std::optional<Bytes>> change = FindWaiting(path)) return change->has_value();
    // What was found out of reach has been logged, and its owner goes on without it.
    return !IsKept(path) && ExistsNow(path);
}

void Delete(const fs::path& path) {
    if (IsOutOfReach(path) || Wait(path, std::nullopt)) return;
    DeleteNow(path);
}

std::vector<fs::path> List(const fs::path& folder) {
    std::vector<fs::path> files = ListNow(folder);
    // Must come before the sort, since waiting changes can alter the list.
    AmendListing(folder, files);
    std::ranges::sort(files);
    return files;
}

void Recover(const fs::path& home) {
    // Clears what an earlier run in this process noted, before the steps below can note anything
    // new.
    ForgetKeptUnder(home);
    ForgetTroubles();
    OpenFolders(home);
    RemoveDrafts(home);
    RecoverWaiting(home);
}

}  // namespace gorvex::Files
