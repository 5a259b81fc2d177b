/*
 * Lends memory from one shared total without a lock, and judges the pace of a body.
 */
#include "backend/body_budget.h"

namespace gorvex::backend {

BodyBudget::BodyBudget(size_t total, size_t keptForSmall, size_t smallBody)
    : total_(total), keptForSmall_(keptForSmall), smallBody_(smallBody) {}

bool BodyBudget::Grow(size_t& borrowed, size_t size) {
    if (size <= borrowed) return true;
    const size_t wanted = size - borrowed;
    // With a total of 100, 20 kept and small bodies up to 10, a body of 11 may bring the loans to
    // 80, one of 10 to 100.
    const size_t ceiling = size > smallBody_ ? total_ - keptForSmall_ : total_;
    size_t lent = lent_.load();
    // A failed exchange reloads lent, so the ceiling is checked again.
    do {
        if (lent + wanted > ceiling) return false;
    } while (!lent_.compare_exchange_weak(lent, lent + wanted));
    borrowed = size;
    return true;
}

void BodyBudget::Return(size_t& borrowed) {
    lent_ -= borrowed;
    borrowed = 0;
}

bool IsTooSlow(std::chrono::steady_clock::duration elapsed, size_t gathered, size_t bytesPerSecond,
               std::chrono::steady_clock::duration grace) {
    // At 1000 bytes per second, 2000 bytes earn two seconds beyond the grace.
    const auto earned = std::chrono::duration_cast<std::chrono::steady_clock::duration>(
        std::chrono::duration<double>(static_cast<double>(gathered) / static_cast<double>(bytesPerSecond)));
    return elapsed > grace + earned;
}

}  // namespace gorvex::backend
