#include "platform/core/save_landing.h"

#include <mutex>
#include <set>

#include <fmt/format.h>

#include "platform/core/file_calls.h"
#include "platform/core/kept_files.h"
#include "platform/core/log.h"
#include "platform/core/save_names.h"
#include "platform/core/save_troubles.h"

namespace gorvex::Files {

namespace fs = std::filesystem;

// The list goes last, so that a crash on the way only means landing the same content again.
void Land(const fs::path& home, const PendingList::Changes& changes) {
    for (const auto& [path, content] : changes) {
        const fs::path file = home / path;
        if (IsOutOfReach(file)) continue;
        try {
            content ? WriteNow(file, *content) : DeleteNow(file);
        } catch (const SetAside& error) {
            // It must not hold back every later write.
            Log::Error(error.what());
        }
    }
    DeleteNow(home / PendingList::fileName);
}

void LandPending(const fs::path& home) {
    const fs::path pending = home / PendingList::fileName;
    if (!ExistsNow(pending) || IsKept(pending)) return;
    PendingList::Changes changes;
    try {
        changes = PendingList::Decode(ReadNow(pending, PendingList::maxSize));
    } catch (const std::system_error& error) {
        // Not read, so perhaps sound: it stays for a start that can read it, and nothing else may land before. A
        // process that starts again on the same home has said so already.
        static std::mutex reportedLock;
        static std::set<fs::path> reported;
        bool isNew = false;
        {
            const std::scoped_lock lock(reportedLock);
            isNew = reported.insert(home).second;
        }
        Keep(home);
        if (isNew) Log::Error(fmt::format("{}; nothing is saved until it can be read", error.what()));
        // The player must learn that this run saves nothing, as for any write that fails.
        NoteTrouble(Trouble::Unwritable);
        return;
    } catch (const std::exception& error) {
        // Written by rename, it is whole or absent; a damaged one came from elsewhere and would fail at every start.
        Log::Exception(error);
        DeleteNow(pending);
        return;
    }
    Land(home, changes);
}

void RemoveDrafts(const fs::path& home) {
    const auto removeIn = [&home](const fs::path& relative) {
        std::vector<fs::path> files;
        try {
            files = ListNow(relative.empty() ? home : home / relative);
        } catch (const std::exception&) {
            // A folder out of reach holds no draft that this run could remove.
            return;
        }
        for (const fs::path& file : files) {
            if (SaveNames::IsOwnDraft(relative / file.filename())) DeleteNow(file);
        }
    };
    for (const SaveNames::Folder& folder : SaveNames::Folders()) removeIn(folder.path);
    removeIn("cache/bundles");
}

}  // namespace gorvex::Files
