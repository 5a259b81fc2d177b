// Who the player is on the games service, for the upload. app/ fills this in.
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
};

}  // namespace gorvex
