#include "platform/core/home_folder.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cstdlib>
#include <stdexcept>
#include <system_error>

#include <fmt/format.h>

namespace gorvex {
namespace {

namespace fs = std::filesystem;

constexpr const char* folderName = "gorvex-prime";

fs::path PathSetting(const char* variable) {
    const char* value = std::getenv(variable);
    return value ? value : "";
}

int OpenLockFile(const fs::path& home) {
    if (fs::create_directories(home)) fs::permissions(home, fs::perms::owner_all);
    const fs::path path = home / "lock";
    constexpr int flags = O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW;
    int file = open(path.c_str(), flags, S_IRUSR | S_IWUSR);
    // A link in its place, dangling or not, would make or hold a file elsewhere; the lock holds nothing, so it goes.
    if (file < 0 && errno == ELOOP && unlink(path.c_str()) == 0) file = open(path.c_str(), flags, S_IRUSR | S_IWUSR);
    // Nothing is written to it, and a lock holds on a file opened for reading as well.
    if (file < 0 && errno == EACCES) file = open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
    if (file < 0) throw std::system_error(errno, std::generic_category(), "cannot write to " + home.string());
    return file;
}

// Nothing is written there: the folder may be one of the player's own, synced or kept elsewhere. A data folder that is
// not there yet is made by the run inside the home, which the lock file holds already.
int OpenDataFolder(const fs::path& home) {
    return open((home / "data").c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
}

// Any other failure means a file system without locks, on which the game should still run.
bool IsHeldElsewhere(int file) {
    return flock(file, LOCK_EX | LOCK_NB) != 0 && errno == EWOULDBLOCK;
}

std::string WhereOf(const fs::path& folder) {
    std::error_code error;
    const fs::path real = fs::canonical(folder, error);
    return error ? folder.string() : real.string();
}

}  // namespace

fs::path DefaultHomeFolder() {
    if (const fs::path data = PathSetting("XDG_DATA_HOME"); data.is_absolute()) return data / folderName;
    if (const fs::path user = PathSetting("HOME"); user.is_absolute()) return user / ".local/share" / folderName;
    throw std::runtime_error("there is no place for the saved game; name one with --home");
}

HomeLock::HomeLock(const fs::path& home) : file_(OpenLockFile(home)), dataFolder_(OpenDataFolder(home)) {
    if (IsHeldElsewhere(file_)) {
        close(file_);
        if (dataFolder_ >= 0) close(dataFolder_);
        throw HomeInUse(fmt::format("the game is already running in {}; close it, or name another folder with --home",
                                    home.string()));
    }
    // Two homes whose data/ lead to one folder would play over each other's saves.
    if (dataFolder_ >= 0 && IsHeldElsewhere(dataFolder_)) {
        close(file_);
        close(dataFolder_);
        throw HomeInUse(
            fmt::format("the game is already running on the saves in {}, which {} leads to as well; close "
                        "it, or give this home a data folder of its own",
                        WhereOf(home / "data"), (home / "data").string()));
    }
}

HomeLock::~HomeLock() {
    if (dataFolder_ >= 0) close(dataFolder_);
    close(file_);
}

}  // namespace gorvex
