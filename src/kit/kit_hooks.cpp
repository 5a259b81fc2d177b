/*
 * Gives every caller in a run the same set of hooks.
 */
#include "kit/kit_hooks.h"

#include "platform/core/device.h"

namespace gorvex {

KitHooks& KitHooks::instance() {
    static PerRun<KitHooks> hooks;
    return *hooks;
}

}  // namespace gorvex
