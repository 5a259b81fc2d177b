// gorvex-kill: kills a player at random moments, starts it again on the same home folder each time, and fails when
// a start finds anything but the state before the step that was cut short, or after it. With --full-disk, plays on
// a file system too small for its saves instead.
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <system_error>
#include <thread>

#include "kill/full_disk.h"
#include "kill/journal.h"
#include "kill/player.h"
#include "selfplay/command_line.h"

extern char** environ;

namespace gorvex::kill {
namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

struct KillOptions {
    int kills = 20;
    uint32_t seed = 1;
    double span = 4;          // seconds after a start's check within which the kill falls
    fs::path folder;          // empty: a temporary one, removed after a success
    bool linkedData = false;  // the home's data folder is a link to a folder beside it, as to another disk
    fs::path sharedData;      // or to this folder, which another home's data folder may lead to as well
    bool linkedPath = false;  // the home is reached through a folder that is a link, as /home is on some systems
};

fs::path HomeOf(const KillOptions& options, const fs::path& folder) {
    return options.linkedPath ? folder / "via" / "home" : folder / "home";
}

// The links are absolute, as a player makes them.
void LinkHomePath(const fs::path& folder) {
    const fs::path via = folder / "via";
    if (fs::is_symlink(via)) return;
    fs::create_directories(folder / "real");
    fs::create_directory_symlink(folder / "real", via);
}

// Many keep their saves on another disk through a link; the game must save through it as through a folder.
void LinkDataFolder(const fs::path& home, const fs::path& elsewhere) {
    const fs::path data = home / "data";
    if (fs::is_symlink(data)) return;
    fs::create_directories(elsewhere.parent_path());
    fs::create_directories(home);
    if (fs::exists(data) && !fs::exists(elsewhere)) fs::rename(data, elsewhere);
    fs::create_directories(elsewhere);
    fs::create_directory_symlink(elsewhere, data);
}

pid_t StartPlayer(const fs::path& folder, const fs::path& home, uint32_t seed, int steps) {
    const std::string self = fs::read_symlink("/proc/self/exe");
    std::vector<std::string> arguments{self,        "--play",
                                       "--home",    home,
                                       "--journal", folder / "journal",
                                       "--seed",    std::to_string(seed),
                                       "--steps",   std::to_string(steps)};
    std::vector<char*> argv;
    for (std::string& argument : arguments) argv.push_back(argument.data());
    argv.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    const std::string log = folder / "player.log";
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    posix_spawn_file_actions_adddup2(&actions, STDOUT_FILENO, STDERR_FILENO);
    pid_t pid = 0;
    const int error = posix_spawn(&pid, self.c_str(), &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (error != 0) throw std::system_error(error, std::generic_category(), "cannot start the player");
    return pid;
}

std::string PlayerLog(const fs::path& folder) {
    std::ifstream in(folder / "player.log");
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // The tail holds the reason; ASan's reports are long.
    return text.size() > 6000 ? text.substr(text.size() - 6000) : text;
}

size_t CountLines(const Journal& journal, std::string_view kind) {
    size_t count = 0;
    for (const std::string& line : journal.Lines()) count += line.starts_with(kind) ? 1 : 0;
    return count;
}

// The status of a player that ended by itself, or none while it runs.
std::optional<int> Ended(pid_t pid) {
    int status = 0;
    if (waitpid(pid, &status, WNOHANG) != pid) return std::nullopt;
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

int RunKills(const KillOptions& options) {
    const auto begun = Clock::now();
    fs::path folder = options.folder;
    if (folder.empty()) {
        std::string pattern = fs::temp_directory_path() / "gorvex-kill-XXXXXX";
        if (!mkdtemp(pattern.data())) throw std::runtime_error("cannot make a temporary folder");
        folder = pattern;
    }
    fs::create_directories(folder);
    folder = fs::absolute(folder);
    if (options.linkedPath) LinkHomePath(folder);
    const fs::path home = HomeOf(options, folder);
    if (!options.sharedData.empty()) {
        LinkDataFolder(home, fs::absolute(options.sharedData));
    } else if (options.linkedData) {
        LinkDataFolder(home, folder / "elsewhere" / "data");
    }
    const Journal journal(folder / "journal");
    std::mt19937 dice(options.seed);
    double startSeconds = 3;  // until a start has checked, learnt as it goes
    int duringStart = 0;

    const auto fail = [&](int kill, std::string_view what) {
        fmt::print(stderr, "gorvex-kill: after {} kills, {}\n{}\nthe folder stays: {}\n", kill, what, PlayerLog(folder),
                   folder.string());
        return 1;
    };

    for (int kill = 0; kill < options.kills; ++kill) {
        const size_t checked = CountLines(journal, "checked") + CountLines(journal, "commit");
        const auto started = Clock::now();
        const pid_t pid = StartPlayer(folder, home, options.seed + static_cast<uint32_t>(kill), -1);
        const auto since = [&started] { return std::chrono::duration<double>(Clock::now() - started).count(); };

        // One kill in four falls within the start, where the last run's unfinished work is finished.
        const bool inStart = dice() % 4 == 0;
        std::optional<double> deadline;
        if (inStart) deadline = std::uniform_real_distribution(0.0, startSeconds)(dice);
        for (;;) {
            if (const std::optional<int> status = Ended(pid)) {
                if (*status == refusedStatus) {
                    fmt::print(stderr, "gorvex-kill: after {} kills, the start was refused\n{}", kill,
                               PlayerLog(folder));
                    return refusedStatus;
                }
                return fail(kill, fmt::format("the player ended by itself with status {}", *status));
            }
            if (!deadline && CountLines(journal, "checked") + CountLines(journal, "commit") > checked) {
                startSeconds = 0.8 * startSeconds + 0.2 * since();
                deadline = since() + std::uniform_real_distribution(0.0, options.span)(dice);
            }
            if (!deadline && since() > 300) return fail(kill, "the player never got past its start");
            if (deadline && since() >= *deadline) break;
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        ::kill(pid, SIGKILL);
        int status = 0;
        waitpid(pid, &status, 0);
        duringStart += inStart ? 1 : 0;
    }

    // A last start only checks.
    const pid_t pid = StartPlayer(folder, home, options.seed, 0);
    int status = 0;
    waitpid(pid, &status, 0);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) return fail(options.kills, "the last start found a fault");

    const double seconds = std::chrono::duration<double>(Clock::now() - begun).count();
    if ((options.linkedData || !options.sharedData.empty()) && !fs::is_symlink(home / "data")) {
        return fail(options.kills, "the data folder is no longer a link");
    }
    fmt::print("{} kills ({} within a start), {} steps begun, {} committed, no fault, {:.0f} s\n", options.kills,
               duringStart, CountLines(journal, "begin"), CountLines(journal, "commit"), seconds);
    if (options.folder.empty()) fs::remove_all(folder);
    return 0;
}

}  // namespace
}  // namespace gorvex::kill

int main(int argc, char** argv) {
    using namespace gorvex::kill;
    KillOptions kills;
    PlayOptions play;
    bool isPlayer = false;
    bool isFullDisk = false;
    CLI::App app("Kills the game at random moments and checks that no save is lost.", "gorvex-kill");
    app.add_option("--kills", kills.kills, "How many times to kill the player")->capture_default_str();
    app.add_option("--seed", kills.seed, "The seed of the moments and of the play")->capture_default_str();
    app.add_option("--span", kills.span, "Seconds after a start within which a kill falls")->capture_default_str();
    app.add_option("--folder", kills.folder, "Where the home folder and the journal lie; kept afterwards");
    app.add_flag("--linked-data", kills.linkedData, "Keep the home's data folder behind a link to a folder beside it");
    app.add_option("--shared-data", kills.sharedData,
                   "Keep the home's data folder behind a link to this folder, which another run may share; a start "
                   "refused because another game holds it ends the run with status 3");
    app.add_flag("--linked-path", kills.linkedPath, "Reach the home through a folder that is a link");
    app.add_flag("--full-disk", isFullDisk, "Play on a file system that fills up, instead of killing");
    app.add_flag("--play", isPlayer, "Be the player")->group("");
    app.add_option("--home", play.home)->group("");
    app.add_option("--journal", play.journal)->group("");
    app.add_option("--steps", play.steps)->group("");
    if (const std::optional<int> status = gorvex::ParseArguments(app, argc, argv)) return *status;

    try {
        if (isFullDisk) return RunFullDisk();
        if (!isPlayer) return RunKills(kills);
        play.seed = kills.seed;
        return Play(play);
    } catch (const std::exception& error) {
        fmt::print(stderr, "gorvex-kill: {}\n", error.what());
        return 1;
    }
}
