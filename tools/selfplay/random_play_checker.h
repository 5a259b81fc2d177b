// Plays games under random rules, seat counts and styles, with computer and random seats, and checks what must hold in
// every round: no card is lost, the round ends, each rank is given once, every answer is legal without the computer
// players' fallback, and a table rebuilt from the log at a random decision goes on exactly like the first.
#pragma once

#include <cstdint>
#include <set>

#include "engine/gx_enums.h"

namespace gorvex {

struct RandomPlayReport {
    int64_t rounds = 0;
    int64_t decisions = 0;
    std::set<GxEventId> eventsSeen;
};

// Needs a Device. Raises at the first breach, naming the seed of the game that shows it when run alone.
RandomPlayReport CheckRandomPlay(uint64_t firstSeed, int64_t rounds);

}  // namespace gorvex
