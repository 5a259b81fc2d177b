// What the table asks of the app above it. app/ fills these in; an empty hook leaves the table to itself.
#pragma once

#include <functional>

#include "engine/gx_rule_new.h"

namespace gorvex {

struct EngineHooks {
    // The hooks of this run.
    static EngineHooks& instance();

    // The server switch "disable_over_hand", read at the start of every round.
    std::function<bool()> isOverHandDisabled;
    // The player's rule set, which a saved round that has not been dealt yet takes in place of its own.
    std::function<GxRuleNew()> currentRule;
};

}  // namespace gorvex
