// How long the window's loop may wait before its next frame, from what the scene knows of its own work. Input, and
// work that another thread leaves for the main thread, end any wait at once.
#pragma once

#include "platform/scene/wakeup.h"

union SDL_Event;

namespace gorvex {

struct FrameOutlook {
    Wakeup work;                  // the scene's, after the frame
    bool drewChange = false;      // the frame showed something new, or pictures are still being uploaded
    bool isTransferring = false;  // requests or bundle loads are under way, which move only when polled
    bool isSoundOpening = false;  // the sound device has not answered yet
    double sinceInput = 0;        // seconds
    double framePeriod = 1.0 / 60;
};

struct FramePace {
    // Something that looks each frame for an unannounced change is looked at this often once the screen is still,
    // and at the frame rate for a while after input, when such changes come.
    static constexpr double lookPeriod = 0.25;
    static constexpr double lookAtFrameRateAfterInput = 1;
    // Transfers are polled; a short wait keeps a reply from waiting long for its frame.
    static constexpr double transferPeriod = 0.02;
    // A still screen wakes at least this often all the same.
    static constexpr double longestWait = 2;

    // Seconds from now; never less than a frame period.
    static double Wait(const FrameOutlook& outlook);

    // With SDL's events running: while installed, MainThread::Wake sends an event that ends a sleep.
    static void InstallWaker();
    static void RemoveWaker();
    // True for the waker's event, which is no input and which the caller then drops.
    static bool IsWake(const SDL_Event& event);
    // Until the seconds have passed or an event has come, which stays in the queue. Returns the seconds slept.
    static double Sleep(double seconds);
};

}  // namespace gorvex
