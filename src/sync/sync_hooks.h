// What the upload and the transfer menu ask of the rest of the app. app/ fills these in.
#pragma once

#include <functional>
#include <string>

namespace gorvex {

struct SyncHooks {
    struct RankingPlayer {
        std::string playerId;  // empty before the first sign-in of the run
        std::string playerName;
    };

    // The hooks of this run.
    static SyncHooks& instance();

    std::function<RankingPlayer()> rankingPlayer = [] { return RankingPlayer(); };
    std::function<void(const std::string& paramName, const std::string& spriteName)> openHelp =
        [](const std::string&, const std::string&) {};
};

}  // namespace gorvex
