// The folder that stands for one device, and the lock that keeps two programs from saving over each other in it.
#pragma once

#include <filesystem>
#include <stdexcept>

namespace gorvex {

// Under XDG_DATA_HOME, or else ~/.local/share. Raises when neither is known.
std::filesystem::path DefaultHomeFolder();

// Another program holds the lock.
class HomeInUse : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The system drops the lock with the process, so a crash leaves none behind.
class HomeLock {
public:
    // Makes the folder if need be. Raises when another program holds it.
    explicit HomeLock(const std::filesystem::path& home);
    ~HomeLock();
    HomeLock(const HomeLock&) = delete;
    HomeLock& operator=(const HomeLock&) = delete;

private:
    int file_;
};

}  // namespace gorvex
