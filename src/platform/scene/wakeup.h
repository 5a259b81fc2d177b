// When a part of the scene next has work, as the host asks between frames so that a still screen can sleep.
#pragma once

#include <algorithm>
#include <limits>

namespace gorvex {

struct Wakeup {
    static constexpr double never = std::numeric_limits<double>::infinity();

    // Real seconds until the next piece of work whose time is known; 0 for the next frame.
    double seconds = never;
    // Something looks each frame for a change whose time nobody knows, such as a flag that another part sets.
    bool polls = false;

    static Wakeup Now() { return {.seconds = 0}; }
    static Wakeup In(double seconds) { return {.seconds = std::max(seconds, 0.0)}; }
    // Only input, or the work of some other part, can give it anything to do.
    static Wakeup Never() { return {}; }
    static Wakeup Poll() { return {.polls = true}; }

    Wakeup& operator|=(const Wakeup& other) {
        seconds = std::min(seconds, other.seconds);
        polls = polls || other.polls;
        return *this;
    }
    bool operator==(const Wakeup&) const = default;
};

}  // namespace gorvex
