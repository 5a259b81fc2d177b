#include "platform/window/frame_pace.h"

#include <SDL.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>

#include "platform/core/main_thread.h"

namespace gorvex {
namespace {

// However much work other threads leave, they send one event until the main thread has taken it.
std::atomic<uint32_t> wakeEvent = 0;
std::atomic<bool> isWakePending = false;

void SendWake() {
    if (isWakePending.exchange(true)) return;
    SDL_Event event{};
    event.type = wakeEvent;
    SDL_PushEvent(&event);
}

}  // namespace

double FramePace::Wait(const FrameOutlook& outlook) {
    // What moved is likely to move on.
    if (outlook.drewChange) return outlook.framePeriod;
    double wait = std::min(outlook.work.seconds, longestWait);
    if (outlook.work.polls) wait = std::min(wait, outlook.sinceInput < lookAtFrameRateAfterInput ? 0 : lookPeriod);
    if (outlook.isTransferring) wait = std::min(wait, transferPeriod);
    if (outlook.isSoundOpening) wait = std::min(wait, lookPeriod);
    return std::max(wait, outlook.framePeriod);
}

void FramePace::InstallWaker() {
    if (wakeEvent == 0) wakeEvent = SDL_RegisterEvents(1);
    isWakePending = false;
    MainThread::SetWaker(SendWake);
}

void FramePace::RemoveWaker() {
    MainThread::SetWaker(nullptr);
}

bool FramePace::IsWake(const SDL_Event& event) {
    if (wakeEvent == 0 || event.type != wakeEvent) return false;
    isWakePending = false;
    return true;
}

double FramePace::Sleep(double seconds) {
    using Clock = std::chrono::steady_clock;
    const auto start = Clock::now();
    // Rounded up, so that what is due is due when the sleep ends.
    SDL_WaitEventTimeout(nullptr, static_cast<int>(std::ceil(seconds * 1000)));
    return std::min(std::chrono::duration<double>(Clock::now() - start).count(), seconds);
}

}  // namespace gorvex
