// The game's link to the games service: the sign-in, the leaderboard of the collection's value, and the achievements.
// What is reported is recorded first and checked against what the service holds, so that a lost report is sent again
// and progress never goes down.
#pragma once

#include <string>

#include "kit/singleton_component.h"
#include "platform/core/ordered_map.h"
#include "storage/save_manager.h"

namespace gorvex {

class GameCenter : public SingletonComponent<GameCenter> {
public:
    enum class Achievement {
        NONE,
        RULE_KAKUMEI,
        RULE_KAIDAN_KAKUMEI,
        RULE_KAKUMEI_GAESHI,
        RULE_999,
        RULE_666,
        RULE_777,
        RULE_EMPEROR,
        RULE_SHIBARI,
        RULE_KAZUSHIBA,
        RULE_GEKISHIBA,
        RULE_8,
        RULE_44,
        RULE_333,
        RULE_99,
        RULE_66,
        RULE_11,
        RULE_11s,
        RULE_KINSHI,
        RULE_S3,
        RULE_MIYAKO,
        RULE_GEKOKU,
        RULE_TENPEN,
        RULE_DOWN,
        RULE_7,
        RULE_10,
        RULE_12,
        RULE_9,
        RULE_13,
        RULE_5,
        PLAY_LV30,
        PLAY_PERFECT,
    };

    using Percents = OrderedMap<std::string, int>;  // by service id

    class LastReport : public SaveManager::Listener {
    public:
        static constexpr char LABEL[] = "Q6HaQp2Yy2Pem3r";
        static constexpr char LABEL_old[] = "LastReport";
        static constexpr char VERSION_old[] = "4";

        void Load();
        void Save() const;
        void read(BinaryReader& reader) override;

        int64_t score = 0;  // the collection's value that the leaderboard has taken
        Percents achievements;

    private:
        void Write(BinaryWriter& writer) const;
    };

    // No wait for the service lasts longer, in seconds.
    static constexpr double TIME_OUT = 30;

    // Both raise for what they do not know.
    static std::string GetId(std::string_view key);
    static std::string AchievementToString(Achievement achievement);

    static void AddAchievementsScore(int64_t value, Percents& list);
    static void AddAchievementsCollection(Percents& list);

    bool Authenticated() const;
    // These two do nothing while the games-service setting is off.
    void Authenticate();
    void Report();
    Routine WaitAuthenticate();
    Routine WaitReport();
    Routine ReportRoutine();

    // Dropped until there has been a sign-in in this run.
    void ReportAchievementInGame(Achievement achievement);
    void ReportAchievementInGameMai(int mai);

    void ShowLeaderboard() const;
    void ShowAchievements() const;
    // Forgets what was reported; the service keeps what it has.
    void ResetAchievements();

    // Empty before the first sign-in of the run.
    const std::string& playerId() const { return playerId_; }
    const std::string& playerName() const { return playerName_; }
    bool processingAuth() const { return processingAuth_; }
    bool processingReport() const { return processingReport_; }
    const LastReport& lastReport() const { return lastReport_; }

protected:
    void OnCreate() override;

private:
    static constexpr int unlocked = 100;
    static constexpr int fewestCards = 5;
    static constexpr int mostCards = 13;

    static Percents AllAchievements();

    void _Init() const;
    Routine AuthenticateRoutine();
    Routine SignIn();
    Routine LoadAchievements();
    bool FilterAchievements(Percents& list) const;
    Routine ReportScore(int64_t value);
    void ReportAchievements(int64_t value);
    void ReportAchievementInGame(const std::string& id);

    LastReport lastReport_;
    Percents achievementsLoaded_;  // what the service holds
    std::string playerId_;
    std::string playerName_;
    bool processingAuth_ = false;
    bool processingReport_ = false;
};

}  // namespace gorvex
