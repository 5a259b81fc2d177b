/*
 * Keeps a bucket of allowances for each address, drained by one with each start and refilled by
 * time. SecondsUntilAllowed takes nothing from it; Started does and refuses nobody, so the caller
 * has to ask first. No timer runs: the refill is worked out from the stored ticks whenever a
 * bucket is read.
 */
#include "backend/new_players.h"

#include <algorithm>
#include <cmath>

namespace gorvex::backend {

namespace {
constexpr int64_t TICKS_PER_SECOND = 10'000'000;
}

double NewPlayers::LeftOf(const Bucket& bucket, int64_t ticks) const {
    // A clock that steps back refills nothing.
    const auto refilled =
        static_cast<double>(std::max<int64_t>(0, ticks - bucket.ticks)) / static_cast<double>(pace_.ticksForEach);
    return std::min<double>(pace_.burst, bucket.left + refilled);
}

int NewPlayers::SecondsUntilAllowed(std::string_view peer, int64_t ticks) {
    if (peer.empty()) return 0;
    const auto found = peers_.find(std::string(peer));
    if (found == peers_.end()) {
        // Every address is remembered until its bucket fills again; past that many, newcomers wait.
        if (peers_.size() >= pace_.peers) ForgetRefilled(ticks);
        return peers_.size() < pace_.peers ? 0 : static_cast<int>(pace_.ticksForEach / TICKS_PER_SECOND);
    }
    const double left = LeftOf(found->second, ticks);
    if (left >= 1) return 0;
    // With 0.25 left at the default pace, 0.75 of 600 seconds makes 450. Rounding up avoids naming
    // a moment too early.
    const double ticksToWait = (1 - left) * static_cast<double>(pace_.ticksForEach);
    return std::max(1, static_cast<int>(std::ceil(ticksToWait / TICKS_PER_SECOND)));
}

void NewPlayers::Started(std::string_view peer, int64_t ticks) {
    if (peer.empty()) return;
    if (peers_.size() >= pace_.peers) ForgetRefilled(ticks);
    auto [found, isNew] = peers_.try_emplace(std::string(peer), Bucket{.ticks = ticks, .left = double(pace_.burst)});
    Bucket& bucket = found->second;
    // LeftOf needs the old ticks, so they are overwritten only afterwards. A first start takes 8
    // down to 7.
    bucket.left = std::max(0.0, LeftOf(bucket, ticks) - 1);
    bucket.ticks = ticks;
}

// A full bucket is the same as none.
void NewPlayers::ForgetRefilled(int64_t ticks) {
    std::erase_if(peers_, [&](const auto& entry) { return LeftOf(entry.second, ticks) >= pace_.burst; });
}

}  // namespace gorvex::backend
