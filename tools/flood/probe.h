// Requests of a player's own, one at a time on a connection of their own, timed from connect to the answer's last byte.
#pragma once

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "flood/load.h"

namespace gorvex::flood {

struct ProbePlan {
    uint16_t port = 0;
    std::string source = "127.0.0.1";
    std::vector<std::string> requests;  // taken in turn, each with "Connection: close"
    size_t count = 0;
    std::chrono::milliseconds gap{1000};        // from one probe's start to the next
    std::chrono::milliseconds timeout{30'000};  // the game's own
    Clock::time_point start;
    Clock::time_point until = Clock::time_point::max();  // none begins after it
};

struct ProbeResult {
    std::optional<double> seconds;  // none when unanswered within the time-out
    int status = 0;
};

std::vector<ProbeResult> RunProbes(const ProbePlan& plan);

}  // namespace gorvex::flood
