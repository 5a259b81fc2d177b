/*
 * Keeps the hooks in a function-local static, reached through PerRun.
 */
#include "server/server_hooks.h"

#include "platform/core/device.h"

namespace gorvex {

ServerHooks& ServerHooks::instance() {
    static PerRun<ServerHooks> hooks;
    return *hooks;
}

}  // namespace gorvex
