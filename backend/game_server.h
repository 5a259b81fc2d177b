// The game server: stores what a request carries and answers what it asks for.
#pragma once

#include "backend/game_request.h"
#include "backend/http.h"
#include "backend/records.h"
#include "backend/settings.h"

namespace gorvex::backend {

Response AnswerGameRequest(const GameRequest& request, Records& records, const Settings& settings,
                           const std::vector<std::string>& limitedSets, DateTime utcNow);

}  // namespace gorvex::backend
