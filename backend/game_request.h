// One request of the game server's line protocol, read whole before anything is stored.
#pragma once

#include "backend/records.h"

namespace gorvex::backend {

struct GameRequest {
    enum class Action { Upload, Boot, CreateCode, LoadCode, ConfirmCode, ResetCode, Restore };

    Action action = Action::Upload;
    std::string appVersion;
    std::string userId;
    std::string oldUserId;
    std::string deviceId;
    std::string code;
    std::vector<std::string> playLog;
    std::vector<Receipt> receipts;
    std::string errorReport;
    Mirror changes;
};

// Takes the posted form. Raises MalformedRequest.
GameRequest ParseGameRequest(std::string_view form);

}  // namespace gorvex::backend
