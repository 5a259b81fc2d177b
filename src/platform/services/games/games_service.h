// The device's games service: the player's profile, leaderboards and achievements, and its own screens for them.
// Every answer comes in a later frame, or never.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <string>

namespace gorvex {

class GamesService {
public:
    using Answer = std::function<void(bool success)>;
    using Progress = std::map<std::string, double>;  // percent by achievement id

    static GamesService& current();

    virtual ~GamesService() = default;

    virtual void Activate(bool debugLog) = 0;
    virtual void SetDefaultLeaderboard(const std::string& boardId) = 0;

    virtual bool isSignedIn() const = 0;
    virtual void SignIn(Answer answer) = 0;
    // Empty while signed out.
    virtual std::string playerId() const = 0;
    virtual std::string playerName() const = 0;

    virtual void LoadAchievements(std::function<void(const Progress&)> answer) = 0;
    virtual void ReportScore(int64_t score, const std::string& boardId, Answer answer) = 0;
    // 100 unlocks. Progress never goes down.
    virtual void ReportProgress(const std::string& achievementId, double percent, Answer answer) = 0;

    virtual void ShowLeaderboard() = 0;
    virtual void ShowAchievements() = 0;
};

}  // namespace gorvex
