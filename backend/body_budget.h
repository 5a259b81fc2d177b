// The memory that bodies being gathered share, and the pace that a body must keep.
#pragma once

#include <atomic>
#include <chrono>
#include <cstddef>

namespace gorvex::backend {

class BodyBudget {
public:
    // Every byte of every body draws on the budget. What a body holds beyond its first small bytes may not take the
    // part kept for small ones, so that large bodies being gathered never keep a small request out.
    BodyBudget(size_t total, size_t keptForSmall, size_t smallBody);

    // Grows what a body has borrowed to its new size; false when the budget cannot lend that much.
    bool Grow(size_t& borrowed, size_t size);
    void Return(size_t& borrowed);
    size_t lent() const { return lent_; }

private:
    const size_t total_;
    const size_t keptForSmall_;
    const size_t smallBody_;
    std::atomic<size_t> lent_ = 0;
};

// Whether a body that has gathered so many bytes in this time has fallen below the pace, once its grace is over.
bool IsTooSlow(std::chrono::steady_clock::duration elapsed, size_t gathered, size_t bytesPerSecond,
               std::chrono::steady_clock::duration grace);

}  // namespace gorvex::backend
