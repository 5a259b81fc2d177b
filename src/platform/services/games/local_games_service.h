// The games service of a desktop: one profile that never leaves this device.
#pragma once

#include "platform/services/games/games_service.h"
#include "platform/services/local_service.h"

namespace gorvex {

class LocalGamesService : public Component, public GamesService {
public:
    // How it takes requests from now on. The delay is in seconds of the game clock, or LocalService::never.
    struct Script {
        double delay = 0;
        bool refuses = false;
    };

    static LocalGamesService& current();

    void Activate(bool debugLog) override { debugLog_ = debugLog; }
    void SetDefaultLeaderboard(const std::string& boardId) override { defaultBoardId_ = boardId; }

    bool isSignedIn() const override { return isSignedIn_; }
    void SignIn(Answer answer) override;
    std::string playerId() const override { return isSignedIn_ ? profileId_ : ""; }
    std::string playerName() const override;

    void LoadAchievements(std::function<void(const Progress&)> answer) override;
    void ReportScore(int64_t score, const std::string& boardId, Answer answer) override;
    void ReportProgress(const std::string& achievementId, double percent, Answer answer) override;

    void ShowLeaderboard() override;
    void ShowAchievements() override;

    const Progress& progress() const { return progress_; }
    const std::map<std::string, int64_t>& bestScores() const { return bestScores_; }  // by board id
    // The reports of this run, taken or not.
    int reportCount() const { return reportCount_; }

    Script script;

private:
    void Wake() override;
    // After the script's delay, runs the request unless the script refuses it, and answers.
    void Serve(const std::string& what, std::function<bool()> request, Answer answer);
    bool OpenProfile();
    bool TakeScore(int64_t score, const std::string& boardId);
    bool TakeProgress(const std::string& achievementId, double percent);
    void ShowScreen(const std::string& name, const Layout& layout);
    bool Save() const;

    std::string profileId_;
    std::map<std::string, int64_t> bestScores_;
    Progress progress_;
    std::string defaultBoardId_;
    Ref<Node> screen_;
    int reportCount_ = 0;
    bool isSignedIn_ = false;
    bool debugLog_ = false;
};

}  // namespace gorvex
