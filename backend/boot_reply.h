// What the game server tells the app at every start.
#pragma once

#include "backend/game_request.h"
#include "backend/settings.h"

namespace gorvex::backend {

std::vector<std::string> BootReply(const GameRequest& request, Records& records, const Settings& settings,
                                   const std::vector<std::string>& limitedSets, DateTime utcNow, bool isSuspended);

}  // namespace gorvex::backend
