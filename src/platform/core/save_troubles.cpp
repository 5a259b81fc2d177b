/*
 * Keeps the record of failed saving for the whole process: an atomic count of failed changes, and
 * a locked map that holds each cause once. NoteTrouble adds a cause as untold, TakeNewTroubles
 * hands out the untold ones and marks them, and ForgetTroubles empties the map but leaves the
 * count.
 */
#include "platform/core/save_troubles.h"

#include <atomic>
#include <cerrno>
#include <map>
#include <mutex>
#include <utility>

namespace gorvex::Files {
namespace {

std::atomic<int64_t> failedChanges = 0;

// Each cause with whether somebody has been told of it.
std::mutex troublesLock;
std::map<Trouble, bool> troubles;

// A depth, not a flag, so that nested QuietFailures stay quiet until the outermost ends.
thread_local int quietDepth = 0;

}  // namespace

Trouble TroubleOf(int code) {
    if (code == ENOSPC || code == EDQUOT) return Trouble::DiskFull;
    if (code == EROFS) return Trouble::ReadOnly;
    return Trouble::Unwritable;
}

void NoteTrouble(Trouble trouble) {
    const std::scoped_lock lock(troublesLock);
    // A cause that is present keeps its mark, so a repeat is not news.
    troubles.try_emplace(trouble, false);
}

QuietFailures::QuietFailures() {
    ++quietDepth;
}

QuietFailures::~QuietFailures() {
    --quietDepth;
}

void CountFailedChange(bool isLogged) {
    if (isLogged || quietDepth == 0) ++failedChanges;
}

void ForgetTroubles() {
    const std::scoped_lock lock(troublesLock);
    troubles.clear();
}

int64_t FailedChanges() {
    return failedChanges;
}

std::vector<Trouble> TakeNewTroubles() {
    std::vector<Trouble> news;
    const std::scoped_lock lock(troublesLock);
    for (auto& [trouble, told] : troubles) {
        if (!std::exchange(told, true)) news.push_back(trouble);
    }
    return news;
}

}  // namespace gorvex::Files
