/*
 * Plays the games service out of one JSON file. Sign-in, loading and reports pass through Serve,
 * which waits for the script's delay, runs the request and gives its result to the caller's
 * answer. OpenProfile must have succeeded before scores, progress or the screens are accepted. An
 * accepted change goes into the maps in memory and then, through Save, into the file, which is
 * written whole.
 */
#include "platform/services/games/local_games_service.h"

#include <random>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "platform/services/games/games_screens.h"
#include "platform/services/games/unlock_notice.h"

namespace gorvex {
namespace {

constexpr char booksFile[] = "games_service.json";
constexpr double unlocked = 100;

}  // namespace

GamesService& GamesService::current() {
    return LocalGamesService::current();
}

LocalGamesService& LocalGamesService::current() {
    return LocalService::InWorld<LocalGamesService>("LocalGamesService");
}

void LocalGamesService::Wake() {
    // at() throws on a missing key. The members read before it keep their values, so a file
    // without "scores" still gives the profile id.
    LocalService::ReadBooks(booksFile, [this](const nlohmann::json& books) {
        books.at("player").get_to(profileId_);
        books.at("scores").get_to(bestScores_);
        books.at("achievements").get_to(progress_);
    });
}

bool LocalGamesService::Save() const {
    return LocalService::WriteBooks(booksFile,
                                    {{"player", profileId_}, {"scores", bestScores_}, {"achievements", progress_}});
}

std::string LocalGamesService::playerName() const {
    return isSignedIn_ ? "この端末のプレイヤー" : "";
}

// The delay and the refusal are read when the request is made, so a later change of the script
// does not touch one that is waiting. A refused request is not run at all and changes nothing.
void LocalGamesService::Serve(const std::string& what, std::function<bool()> request, Answer answer) {
    Invoke(script.delay,
           [this, what, refuses = script.refuses, request = std::move(request), answer = std::move(answer)] {
               const bool success = !refuses && request();
               if (debugLog_) Log::Debug(fmt::format("games service: {} {}", what, success ? "done" : "failed"));
               if (answer) answer(success);
           });
}

void LocalGamesService::SignIn(Answer answer) {
    Serve("sign-in", [this] { return OpenProfile(); }, std::move(answer));
}

bool LocalGamesService::OpenProfile() {
    // Made once and then kept in the books. A random 42 gives "local-0000002a".
    if (profileId_.empty()) profileId_ = fmt::format("local-{:08x}", std::random_device()());
    // Signed in only if the books could be written. After a failure the id stays in memory, and
    // the next attempt uses it again.
    isSignedIn_ = Save();
    return isSignedIn_;
}

void LocalGamesService::LoadAchievements(std::function<void(const Progress&)> answer) {
    Serve(
        "loading", [this] { return isSignedIn_; },
        [this, answer = std::move(answer)](bool success) { answer(success ? progress_ : Progress{}); });
}

void LocalGamesService::ReportScore(int64_t score, const std::string& boardId, Answer answer) {
    // Counted before Serve, so that refused and unanswered reports count too.
    ++reportCount_;
    Serve("score", [this, score, boardId] { return TakeScore(score, boardId); }, std::move(answer));
}

bool LocalGamesService::TakeScore(int64_t score, const std::string& boardId) {
    if (!isSignedIn_ || !GamesCatalogue::current().FindLeaderboard(boardId)) return false;
    // A new board starts at 0: a first score of -5 is held as 0. With 300 held, 250 leaves 300 and
    // still succeeds if the file is written.
    bestScores_[boardId] = std::max(bestScores_[boardId], score);
    return Save();
}

void LocalGamesService::ReportProgress(const std::string& achievementId, double percent, Answer answer) {
    ++reportCount_;
    Serve(
        "progress", [this, achievementId, percent] { return TakeProgress(achievementId, percent); }, std::move(answer));
}

bool LocalGamesService::TakeProgress(const std::string& achievementId, double percent) {
    const GamesCatalogue::Achievement* achievement = GamesCatalogue::current().FindAchievement(achievementId);
    if (!isSignedIn_ || !achievement) return false;
    double& held = progress_[achievementId];
    // A report that raises nothing succeeds without writing: 40 after 60 keeps 60, and 120 counts
    // as 100.
    if (held >= std::min(percent, unlocked)) return true;
    held = std::min(percent, unlocked);
    // Reached only when the value rises to 100, so an achievement already unlocked is not
    // announced again.
    if (held == unlocked) node().GetOrAdd<UnlockNotice>().Announce(*achievement);
    return Save();
}

void LocalGamesService::ShowLeaderboard() {
    const GamesCatalogue::Leaderboard* board = GamesCatalogue::current().FindLeaderboard(defaultBoardId_);
    if (!board) return;
    // Looked up without [], which would add an entry to the books.
    const int64_t score = bestScores_.contains(board->id) ? bestScores_.at(board->id) : 0;
    ShowScreen("Leaderboard", [&](Node& root) { LeaderboardLayout(root, *board, playerName(), score); });
}

void LocalGamesService::ShowAchievements() {
    ShowScreen("Achievements", [this](Node& root) { AchievementsLayout(root, progress_); });
}

void LocalGamesService::ShowScreen(const std::string& name, const Layout& layout) {
    // Both screens share this one place, so neither opens while the other is still there.
    if (isSignedIn_ && !screen_) screen_ = node().Instantiate(name, layout);
}

}  // namespace gorvex
