#include "platform/core/held_writes.h"

#include <algorithm>
#include <exception>
#include <mutex>
#include <utility>

#include "platform/core/device.h"
#include "platform/core/file_calls.h"
#include "platform/core/files.h"
#include "platform/core/kept_files.h"
#include "platform/core/pending_list.h"
#include "platform/core/save_landing.h"
#include "platform/core/save_troubles.h"

namespace gorvex::Files {
namespace {

namespace fs = std::filesystem;

struct Held {
    fs::path home;
    PendingList::Changes changes;
};

// Each thread holds its own writes: the back end's must not wait for the game's.
thread_local std::optional<Held> held;

std::mutex unlandedLock;
// The home whose pending writes could not all land; nothing of its saves may be written before they have.
std::optional<fs::path> unlandedHome;
// The writes of a Together whose list could not be written, a full disk say, and the saves that came after them. They
// are the run's newest, so they land before any other write of them, or merged into the next Together, as soon as the
// disk takes them. A new run starts without them.
std::optional<Held> unwritten;
// Whether the failure to land what waits has been raised, so that the next ones need not be.
bool isWaitReported = false;

std::optional<fs::path> HeldPath(const fs::path& path) {
    if (!held) return std::nullopt;
    return Within(path, held->home);
}

fs::path CurrentHome() {
    return Device::exists() ? Device::current().options().home.lexically_normal() : fs::path();
}

// With unlandedLock held.
void LandUnlanded() {
    if (unlandedHome) {
        LandPending(*unlandedHome);
        unlandedHome.reset();
    }
    // Once the run that held them has ended, they have no home to go to.
    if (!unwritten || CurrentHome() != unwritten->home) return;
    // Once the list of writes is in place, the next start finishes them, whatever happens meanwhile.
    WriteNow(unwritten->home / PendingList::fileName, PendingList::Encode(unwritten->changes));
    const Held landing = *std::exchange(unwritten, std::nullopt);
    unlandedHome = landing.home;
    Land(landing.home, landing.changes);
    unlandedHome.reset();
}

// With unlandedLock held. Whether nothing waits any more.
bool TryToLand() {
    if (!unlandedHome && !unwritten) return true;
    if (!isWaitReported) {
        try {
            LandUnlanded();
        } catch (...) {
            isWaitReported = true;
            throw;
        }
    } else {
        try {
            const QuietFailures quiet;
            LandUnlanded();
        } catch (const std::exception&) {
            return false;
        }
    }
    isWaitReported = false;
    return true;
}

}  // namespace

std::optional<std::optional<Bytes>> FindWaiting(const fs::path& path) {
    if (const std::optional<fs::path> relative = HeldPath(path)) {
        if (const auto change = held->changes.find(*relative); change != held->changes.end()) return change->second;
    }
    const std::scoped_lock lock(unlandedLock);
    if (!unwritten) return std::nullopt;
    const std::optional<fs::path> relative = Within(path, unwritten->home);
    if (!relative) return std::nullopt;
    const auto change = unwritten->changes.find(*relative);
    if (change == unwritten->changes.end()) return std::nullopt;
    return change->second;
}

bool Wait(const fs::path& path, const std::optional<Bytes>& change) {
    if (const std::optional<fs::path> relative = HeldPath(path)) {
        held->changes[*relative] = change;
        return true;
    }
    const std::scoped_lock lock(unlandedLock);
    if (TryToLand()) return false;
    // A file that no list may name goes now: no list holds a change of it that it could get ahead of.
    const fs::path home = CurrentHome();
    const std::optional<fs::path> relative = home.empty() ? std::nullopt : Within(path, home);
    if (!relative || !PendingList::MayName(*relative)) return false;
    if (!unwritten) unwritten = Held{.home = home};
    unwritten->changes[*relative] = change;
    return true;
}

void AmendListing(const fs::path& folder, std::vector<fs::path>& files) {
    if (!held) return;
    for (const auto& [path, content] : held->changes) {
        const fs::path file = held->home / path;
        if (file.parent_path() != folder.lexically_normal()) continue;
        std::erase(files, file);
        if (content) files.push_back(file);
    }
}

void RecoverWaiting(const fs::path& home) {
    const std::scoped_lock lock(unlandedLock);
    unwritten.reset();
    isWaitReported = false;
    unlandedHome = home.lexically_normal();
    LandPending(*unlandedHome);
    unlandedHome.reset();
}

void Together(const std::function<void()>& action) {
    if (held || !Device::exists()) return action();
    const fs::path home = CurrentHome();
    held.emplace(Held{.home = home});
    std::exception_ptr failure;
    try {
        action();
    } catch (...) {
        failure = std::current_exception();
    }
    PendingList::Changes changes = std::move(held->changes);
    held.reset();

    if (!changes.empty()) {
        const std::scoped_lock lock(unlandedLock);
        // The newer content of a file wins.
        if (unwritten && unwritten->home == home) changes.merge(unwritten->changes);
        unwritten = Held{.home = home, .changes = std::move(changes)};
        TryToLand();
    }
    if (failure) std::rethrow_exception(failure);
}

}  // namespace gorvex::Files
