// Sums of counts that come from servers and files, and so may be of any size.
#pragma once

#include <algorithm>
#include <cstdint>
#include <limits>

namespace gorvex {

// The nearest count from 0 to the largest int.
constexpr int ClampCount(int64_t count) {
    return static_cast<int>(std::clamp<int64_t>(count, 0, std::numeric_limits<int>::max()));
}

constexpr int AddCounts(int count, int more) {
    return ClampCount(int64_t{count} + more);
}

}  // namespace gorvex
