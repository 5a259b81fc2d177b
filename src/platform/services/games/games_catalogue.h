// The game's configuration on the games service, from tables/games_service.json.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace gorvex {

struct GamesCatalogue {
    struct Entry {
        std::string name;
        std::string portrait;
        int64_t yen = 0;
    };
    struct Leaderboard {
        std::string key;
        std::string id;
        std::string name;
        int64_t scorePerYen = 1;
        std::vector<Entry> samples;  // marks to aim for, since nobody else plays on this device
    };
    struct Achievement {
        std::string key;
        std::string id;
        std::string group;
        std::string name;
        std::string description;
        std::string medal;  // a sprite of the atlas "games_service"
        std::string mark;   // a few letters on the medal
    };

    // Read once a run.
    static const GamesCatalogue& current();

    // Null for an unknown id.
    const Leaderboard* FindLeaderboard(const std::string& id) const;
    const Achievement* FindAchievement(const std::string& id) const;

    std::vector<Leaderboard> leaderboards;
    std::vector<Achievement> achievements;
};

}  // namespace gorvex
