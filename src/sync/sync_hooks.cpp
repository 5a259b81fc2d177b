/*
 * Keeps the hooks in a function static, constructed at the first call.
 */
#include "sync/sync_hooks.h"

#include "platform/core/device.h"

namespace gorvex {

SyncHooks& SyncHooks::instance() {
    static PerRun<SyncHooks> hooks;
    return *hooks;
}

}  // namespace gorvex
