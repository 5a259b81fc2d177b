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

// The system drops the lock with the process, so a crash leaves none behind. It holds the folder that data/ leads to
// as well, which another home's data/ may lead to too.
class HomeLock {
public:
    // Makes the folder if need be. Raises when another program holds it or its data folder.
    explicit HomeLock(const std::filesystem::path& home);
    ~HomeLock();
    HomeLock(const HomeLock&) = delete;
    HomeLock& operator=(const HomeLock&) = delete;

private:
    int file_;
    int dataFolder_;  // below zero while the home has none
};

}  // namespace gorvex
