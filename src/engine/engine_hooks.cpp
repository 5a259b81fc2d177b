/*
 * Keeps the table's hooks in a PerRun, reached through one accessor.
 */
#include "engine/engine_hooks.h"

#include "platform/core/device.h"

namespace gorvex {

EngineHooks& EngineHooks::instance() {
    static PerRun<EngineHooks> hooks;
    return *hooks;
}

}  // namespace gorvex
