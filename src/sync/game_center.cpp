/*
 * Signs the player in to the platform's games service and reports a score and achievements to it.
 * The service answers through callbacks, so a routine that needs the answer shares a slot with the
 * callback, waits for at most TIME_OUT and then goes on with or without it. achievementsLoaded_
 * holds the progress that the service is taken to have, and lastReport_ is the saved record of
 * this device. FilterAchievements compares the two, so that only real progress is sent.
 */
#include "sync/game_center.h"

#include <limits>

#include <fmt/format.h>

#include "kit/global_data.h"
#include "platform/services/games/games_service.h"
#include "progress/collection_manager.h"

namespace gorvex {
namespace {

constexpr char leaderboardKey[] = "soushisan";
constexpr int64_t scorePerYen = 10'000;

// Filled by the service, perhaps long after the routine that asked has given up.
template <class T>
using AnswerSlot = std::shared_ptr<std::optional<T>>;

// Keeps a flag up for as long as a routine runs, however it ends.
class RaisedFlag {
public:
    explicit RaisedFlag(bool& flag) : flag_(flag) { flag_ = true; }
    ~RaisedFlag() { flag_ = false; }
    // A copy would lower the flag when it ended, while the routine was still running.
    RaisedFlag(const RaisedFlag&) = delete;
    RaisedFlag& operator=(const RaisedFlag&) = delete;

private:
    bool& flag_;
};

Wait WhileInTime(std::function<bool()> condition) {
    // The deadline is fixed when the wait is made, not moved on at each check.
    const double deadline = Time::now() + GameCenter::TIME_OUT;
    return While([condition = std::move(condition), deadline] { return condition() && Time::now() < deadline; });
}

template <class T>
Wait WaitFor(const AnswerSlot<T>& answer) {
    // The slot is captured by value, which keeps it alive for both the wait and a late callback.
    return WhileInTime([answer] { return !answer->has_value(); });
}

bool IsSettingOn() {
    return GlobalData::instance().config.gameCenter;
}

void LogPercents(std::string_view heading, const GameCenter::Percents& list) {
    if (!IsDebugBuild()) return;
    constexpr size_t ownLetters = 2;
    std::string text(heading);
    for (const auto& [id, percent] : list) {
        // Only the last two letters of an id are logged; the min lets a shorter id through whole
        // instead of wrapping below zero.
        text += fmt::format(" {}:{}", id.substr(id.size() - std::min(id.size(), ownLetters)), percent);
    }
    Log::Debug(text);
}

}  // namespace

void GameCenter::OnCreate() {
    lastReport_.Load();
    _Init();
}

void GameCenter::_Init() const {
    GamesService::current().Activate(IsDebugBuild());
    GamesService::current().SetDefaultLeaderboard(GetId(leaderboardKey));
}

bool GameCenter::Authenticated() const {
    return GamesService::current().isSignedIn();
}

void GameCenter::Authenticate() {
    if (IsSettingOn()) StartRoutine(AuthenticateRoutine());
}

Routine GameCenter::WaitAuthenticate() {
    co_await WhileInTime([this] { return processingAuth_; });
}

Routine GameCenter::AuthenticateRoutine() {
    // A sign-in that succeeds in time calls Authenticate from its callback while this routine
    // still runs; that second run ends here.
    if (processingAuth_) co_return;
    const RaisedFlag running(processingAuth_);
    if (!Authenticated()) co_await SignIn();
    // Asked again, because the sign-in may have failed or run out of time.
    if (!Authenticated()) co_return;

    playerId_ = GamesService::current().playerId();
    playerName_ = GamesService::current().playerName();
    co_await LoadAchievements();
    // Drops from the saved record what the service already has, and writes the file only if
    // something went.
    if (FilterAchievements(lastReport_.achievements)) lastReport_.Save();
}

Routine GameCenter::SignIn() {
    const auto answer = std::make_shared<std::optional<bool>>();
    GamesService::current().SignIn([answer, self = Ref<GameCenter>(this)](bool success) {
        Log::Debug(fmt::format("authenticated result={}", success));
        *answer = success;
        // After an answer that came too late for its routine, the achievements are still to be loaded.
        if (success && self) self->Authenticate();
    });
    co_await WaitFor(answer);
}

Routine GameCenter::LoadAchievements() {
    // Starts from the full list, so an id that the answer leaves out, or all of them when no
    // answer comes, still has an entry to compare with.
    achievementsLoaded_ = AllAchievements();
    const auto answer = std::make_shared<std::optional<GamesService::Progress>>();
    GamesService::current().LoadAchievements([answer](const GamesService::Progress& progress) { *answer = progress; });
    co_await WaitFor(answer);
    for (const auto& [id, percent] : answer->value_or(GamesService::Progress{})) {
        // Kept between 0 and unlocked, and the fraction is cut off: 7.9 becomes 7.
        achievementsLoaded_[id] = static_cast<int>(std::clamp<double>(percent, 0, unlocked));
    }
    LogPercents("achievementsLoaded", achievementsLoaded_);
}

bool GameCenter::FilterAchievements(Percents& list) const {
    LogPercents("filter before", list);
    Percents news;
    for (const auto& [id, percent] : list) {
        const int* held = achievementsLoaded_.Find(id);
        // With 40 held, 50 stays in the list, while 40 and 30 go. An id that achievementsLoaded_
        // doesn't know goes as well.
        if (held && percent > *held) news.Add(id, percent);
    }
    const bool removedAny = news.size() < list.size();
    list = std::move(news);
    LogPercents("filter after", list);
    return removedAny;
}

void GameCenter::Report() {
    if (IsSettingOn()) StartRoutine(ReportRoutine());
}

Routine GameCenter::WaitReport() {
    co_await WhileInTime([this] { return processingReport_; });
}

Routine GameCenter::ReportRoutine() {
    if (!IsSettingOn() || processingReport_ || !Authenticated()) co_return;
    const RaisedFlag running(processingReport_);
    const int64_t value = CollectionManager::instance().GetSoushisan();
    // An unchanged score isn't sent again, but the achievements are looked through each time.
    if (value != lastReport_.score) co_await ReportScore(value);
    ReportAchievements(value);
    lastReport_.Save();
}

Routine GameCenter::ReportScore(int64_t value) {
    // The value is capped before it is multiplied, so the product can't overflow. 250 is sent as
    // 2,500,000.
    const int64_t score = std::min(value, std::numeric_limits<int64_t>::max() / scorePerYen) * scorePerYen;
    const auto answer = std::make_shared<std::optional<bool>>();
    GamesService::current().ReportScore(score, GetId(leaderboardKey), [answer, score](bool success) {
        Log::Debug(fmt::format("report score={} result={}", score, success));
        *answer = success;
    });
    co_await WaitFor(answer);
    // Stores the value before scaling, as ReportRoutine compares it with the next one. A refusal
    // or a timeout leaves the old value, so the score is tried again.
    if (answer->value_or(false)) lastReport_.score = value;
}

void GameCenter::ReportAchievements(int64_t value) {
    // Starts from the saved record, which also holds what was unlocked while signed out or with
    // the setting off.
    Percents list = lastReport_.achievements;
    AddAchievementsScore(value, list);
    AddAchievementsCollection(list);
    FilterAchievements(list);
    for (const auto& [id, percent] : list) {
        GamesService::current().ReportProgress(id, percent, [id, percent](bool success) {
            Log::Debug(fmt::format("report Achievements[{}][{}] result={}", id, percent, success));
        });
        // Counted as held without waiting for the answer, so the same percentage isn't sent twice.
        // If the service didn't take it, the saved record brings it back after the next load.
        achievementsLoaded_[id] = percent;
        lastReport_.achievements[id] = percent;
    }
}

void GameCenter::ReportAchievementInGame(Achievement achievement) {
    ReportAchievementInGame(GetId(AchievementToString(achievement)));
}

void GameCenter::ReportAchievementInGameMai(int mai) {
    // Numbers of cards outside the range have no achievement and are ignored.
    if (mai >= fewestCards && mai <= mostCards) ReportAchievementInGame(GetId(fmt::format("play_{}", mai)));
}

void GameCenter::ReportAchievementInGame(const std::string& id) {
    int* held = achievementsLoaded_.Find(id);
    // An unknown id or one already unlocked costs neither a write nor a call.
    if (!held || *held == unlocked) return;
    // Recorded before the setting and the sign-in are checked. If the method returns there, the
    // held value stays low and a later ReportAchievements sends the unlock.
    lastReport_.achievements[id] = unlocked;
    // A full disk is no reason to stop the match.
    LogFailure([this] { lastReport_.Save(); });
    if (!IsSettingOn() || !Authenticated()) return;
    GamesService::current().ReportProgress(
        id, unlocked, [id](bool success) { Log::Debug(fmt::format("report unlock result={}, id={}", success, id)); });
    *held = unlocked;
}

void GameCenter::ShowLeaderboard() const {
    GamesService::current().ShowLeaderboard();
}

void GameCenter::ShowAchievements() const {
    GamesService::current().ShowAchievements();
}

void GameCenter::ResetAchievements() {
    // Clears only this device's record; the progress held by the service and achievementsLoaded_
    // stay as they are.
    lastReport_.achievements.clear();
    lastReport_.Save();
}

}  // namespace gorvex
