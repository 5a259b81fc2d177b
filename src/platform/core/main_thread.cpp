/*
 * Keeps one atomic waker, loaded once in Wake so that check and call see the same pointer.
 */
#include "platform/core/main_thread.h"

#include <atomic>

namespace gorvex::MainThread {
namespace {

std::atomic<void (*)()> installed = nullptr;

}  // namespace

void SetWaker(void (*waker)()) {
    installed = waker;
}

void Wake() {
    if (const auto waker = installed.load()) waker();
}

}  // namespace gorvex::MainThread
