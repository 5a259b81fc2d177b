/*
 * Plays three scenarios on a small tmpfs, first with every free byte taken and then with room
 * again. RunFullDisk mounts the home in a mount namespace of its own and hands it to one FullDisk,
 * whose game lives through all the scenarios. Check compares the files before and after the
 * full-disk run, and the logged failures with the count that Files keeps. It then frees the disk,
 * plays the same flow again and compares the state shown with the one found after a kill. Failed
 * checks are collected rather than thrown, and together they decide the exit status.
 */
#include "kill/full_disk.h"

#include <fcntl.h>
#include <sched.h>
#include <sys/mount.h>
#include <unistd.h>
#include <cstdio>
#include <cstdlib>

#include <fstream>
#include <functional>
#include <map>
#include <utility>

#include <fmt/format.h>

#include "kill/flows.h"
#include "kill/snapshot.h"
#include "kit/global_data.h"
#include "platform/core/files.h"
#include "support/game/table_player.h"

namespace gorvex::kill {
namespace {

namespace fs = std::filesystem;
using test::GameDriver;

// Room for the downloads, which go to the cache folder; the filler takes the rest.
constexpr char mountSize[] = "size=160m,mode=0700";

struct Scenario {
    std::string_view name;
    std::function<void(GameDriver&)> flow;
};

// A view of the mounts of this process alone, which ends with it. Without root, a user namespace stands in.
bool EnterPrivateMounts() {
    if (unshare(CLONE_NEWNS) != 0) {
        // Both ids are read before the user namespace is entered, where they would read as the
        // overflow id until the maps are written.
        const uid_t uid = getuid();
        const gid_t gid = getgid();
        if (unshare(CLONE_NEWUSER | CLONE_NEWNS) != 0) return false;
        // The kernel lets an unprivileged process write gid_map only after setgroups has been
        // denied, so this comes first.
        std::ofstream("/proc/self/setgroups") << "deny";
        std::ofstream("/proc/self/uid_map") << fmt::format("0 {} 1", uid);
        std::ofstream("/proc/self/gid_map") << fmt::format("0 {} 1", gid);
    }
    // Mounts may be shared with the parent namespace; making the whole tree private keeps those
    // made next from showing up outside.
    return mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) == 0;
}

// The back end stands for servers elsewhere, so its database lives on the large disk.
bool MountHome(const fs::path& base) {
    const fs::path home = base / "home";
    for (const char* folder : {"home", "server"}) fs::create_directories(base / folder);
    if (mount("tmpfs", home.c_str(), "tmpfs", 0, mountSize) != 0) return false;
    // Made after the mount, since the tmpfs hides whatever lay in the folder beneath it.
    fs::create_directories(home / "server");
    return mount((base / "server").c_str(), (home / "server").c_str(), nullptr, MS_BIND, nullptr) == 0;
}

// Judges by the first part of the path: "data/x" counts as a save, "cache/data/x" does not.
bool IsSave(const fs::path& relative) {
    const std::string top = relative.begin()->string();
    return top != "cache" && top != "server" && top != "filler";
}

// What the disk holds, not what the game would read: that includes the saves that wait in memory for room.
std::map<fs::path, Bytes> Saves(const fs::path& home) {
    std::map<fs::path, Bytes> saves;
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(home)) {
        const fs::path relative = entry.path().lexically_relative(home);
        if (!entry.is_regular_file() || !IsSave(relative)) continue;
        std::ifstream in(entry.path(), std::ios::binary);
        saves[relative] = Bytes(std::istreambuf_iterator<char>(in), {});
    }
    return saves;
}

// Takes every byte that is left.
void Fill(const fs::path& home) {
    const int file = open((home / "filler").c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    const std::vector<char> block(4096);
    // Sizes go 4096, 2048 and so on down to 1. A write that fails or falls short moves on to half
    // the size, so the last gap is closed byte by byte; halving 1 gives 0 and ends the loop.
    for (size_t size = block.size(); size > 0; size /= 2) {
        while (write(file, block.data(), size) == static_cast<ssize_t>(size)) {
        }
    }
    close(file);
}

// One game on one home, taken through each scenario in turn. Problems add up over all of them,
// while the reported failures are those of the latest run alone.
class FullDisk {
public:
    // The game is built from the member and not from the parameter, which has been moved from by
    // then; this relies on home_ being declared before game_.
    explicit FullDisk(fs::path home) : home_(std::move(home)), game_(DeviceOptions{.home = home_}) {
        game_.frameSeconds = 0.1;
        GlobalData::instance().config.gacha = false;
        SettleOnTitle(game_);
        Expect(game_.TakeErrors().empty(), "the start logged errors");
    }

    void Check(const Scenario& scenario) {
        const std::map<fs::path, Bytes> before = Saves(home_);
        Fill(home_);
        // The counter runs on for the whole process, so the difference gives the failures of this
        // flow.
        const int64_t failedBefore = Files::FailedChanges();
        Run(scenario, "on a full disk");
        const int64_t failed = Files::FailedChanges() - failedBefore;
        for (const std::string& error : game_.TakeErrors()) {
            Expect(IsAboutWriting(error), fmt::format("{}: logged {}", scenario.name, error));
        }
        Expect(failed > 0, fmt::format("{}: nothing failed to be saved", scenario.name));
        // Each failure must have been logged exactly once: 3 failed saves with 2 or 4 matching
        // lines is a problem. The comparison is between an unsigned size and a signed count, hence
        // cmp_equal.
        Expect(std::cmp_equal(reported_.size(), failed),
               fmt::format("{}: {} saves failed, and {} failures were logged: {}", scenario.name, failed,
                           reported_.size(), fmt::join(reported_, " / ")));
        const std::map<fs::path, Bytes> after = Saves(home_);
        // This pass finds saves that changed or vanished; the next one finds files that were not
        // there before, such as a half-written one.
        for (const auto& [path, content] : before) {
            const auto found = after.find(path);
            Expect(found != after.end() && found->second == content,
                   fmt::format("{}: {} changed although the disk was full", scenario.name, path.string()));
        }
        for (const auto& [path, content] : after) {
            Expect(before.contains(path), fmt::format("{}: {} was left behind", scenario.name, path.string()));
        }
        // Looks at the problems of earlier scenarios too, so after a first failure this line is
        // not printed again.
        if (isFine())
            fmt::print("{}: {} failed saves, each logged once, every file as it was\n", scenario.name, failed);

        // Deleting the filler gives the room back, and the same flow is then played on the state
        // that the failed saves left.
        fs::remove(home_ / "filler");
        Run(scenario, "once there was room");
        Expect(game_.TakeErrors().empty(), fmt::format("{}: logged errors once there was room", scenario.name));
        // Whatever the game shows now must be on the disk.
        const Snapshot shown = Snapshot::Take();
        // What the game held in memory alone is lost here, so the second snapshot shows what had
        // reached the disk.
        game_.Kill();
        SettleOnTitle(game_);
        const Snapshot saved = Snapshot::Take();
        Expect(saved == shown, fmt::format("{}: once there was room, a crash went from {} back to {}", scenario.name,
                                           shown.ToText(), saved.ToText()));
        Expect(game_.TakeErrors().empty(), fmt::format("{}: the start after it logged errors", scenario.name));
        // Run has cleared the list since the full disk, so these are failures from the run with
        // room.
        Expect(reported_.empty(),
               fmt::format("{}: a save failed with room: {}", scenario.name, fmt::join(reported_, " / ")));
        fmt::print("{}: saved once there was room\n", scenario.name);
    }

    bool isFine() const { return problems_.empty(); }

private:
    // Every logged line reaches the error stream first; the error log's own failures reach nothing else.
    void Run(const Scenario& scenario, std::string_view when) {
        // The log lies beside the home, outside the small file system, so it can grow while that
        // one is full.
        const fs::path captured = home_.parent_path() / "log";
        // Flushed before each switch of the descriptor, so that buffered lines land on the side
        // where they were printed.
        std::fflush(stderr);
        const int original = dup(STDERR_FILENO);
        const int file = open(captured.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
        dup2(file, STDERR_FILENO);
        close(file);
        Flow(scenario, when);
        std::fflush(stderr);
        dup2(original, STDERR_FILENO);
        close(original);

        reported_.clear();
        std::ifstream in(captured);
        for (std::string line; std::getline(in, line);) {
            // Repeated on the real error stream, since the capture took the line away from it.
            std::fputs((line + '\n').c_str(), stderr);
            // The text after the first ": " is the message: "x: cannot write y" gives "cannot
            // write y". Lines without one, or about other matters, are not counted.
            const size_t colon = line.find(": ");
            if (colon != std::string::npos && IsAboutWriting(std::string_view(line).substr(colon + 2))) {
                reported_.push_back(line.substr(colon + 2));
            }
        }
    }

    void Flow(const Scenario& scenario, std::string_view when) {
        // A flow that gets stuck is noted as a problem and does not end the whole check. The
        // filler goes before the game starts again, so that it can settle with room, and the
        // errors logged up to then are dropped so that the next check of the log does not count
        // them.
        try {
            scenario.flow(game_);
        } catch (const std::exception& error) {
            Expect(false, fmt::format("{} {}: {}\non the screen {}: {}", scenario.name, when, error.what(),
                                      game_.world().screenName(), fmt::join(game_.Texts(), " | ")));
            if (const char* shot = std::getenv("GORVEX_STUCK")) game_.Screenshot(shot);
            fs::remove(home_ / "filler");
            game_.Kill();
            SettleOnTitle(game_);
            game_.TakeErrors();
        }
    }

    void Expect(bool isTrue, const std::string& what) {
        if (isTrue) return;
        fmt::print(stderr, "gorvex-kill: {}\n", what);
        problems_.push_back(what);
    }

    static bool IsAboutWriting(std::string_view message) {
        return message.starts_with("cannot write") || message.starts_with("cannot delete") ||
               message.starts_with("cannot make");
    }

    fs::path home_;
    GameDriver game_;
    std::vector<std::string> problems_;
    std::vector<std::string> reported_;
};

void PlayARound(GameDriver& game) {
    game.StartMatch();
    test::TablePlayer player(game);
    player.PlayRound();
    game.Tap("RoundResult/Title");
    game.TapWhenReady("Yes");
    SettleOnTitle(game);
}

}  // namespace

int RunFullDisk() {
    std::string pattern = fs::temp_directory_path() / "gorvex-full-XXXXXX";
    // mkdtemp writes the final name into the string itself, so the base is taken from it
    // afterwards.
    if (!mkdtemp(pattern.data())) throw std::runtime_error("cannot make a temporary folder");
    const fs::path base = pattern;
    if (!EnterPrivateMounts() || !MountHome(base)) {
        fmt::print("gorvex-kill: no small file system can be mounted here, so the full disk is not tried\n");
        fs::remove_all(base);
        return 77;
    }
    const Scenario scenarios[] = {
        {.name = "a video heart", .flow = WatchVideo},
        {.name = "a purchase", .flow = [](GameDriver& game) { Buy(game, "hearttier1_v2"); }},
        {.name = "a round", .flow = PlayARound},
    };
    bool isFine = false;
    {
        test::TestDevice::syncsFiles = true;
        // Lives in an inner scope, so that the game is gone before its file system is detached and
        // its folder deleted.
        FullDisk disk(base / "home");
        for (const Scenario& scenario : scenarios) disk.Check(scenario);
        isFine = disk.isFine();
    }
    // The bind mount lies inside the tmpfs and is detached first. Both must be gone before the
    // delete, which would otherwise walk into them.
    for (const char* folder : {"home/server", "home"}) umount2((base / folder).c_str(), MNT_DETACH);
    fs::remove_all(base);
    return isFine ? 0 : 1;
}

}  // namespace gorvex::kill
