// The folders of the home, opened once at the start and held for the run: every file of the home is reached through
// them, so that a link re-pointed in the run cannot send half of its saves to another folder.
#pragma once

#include <filesystem>
#include <memory>
#include <string>

namespace gorvex::Files {

struct HeldFolders;

// Opens the home and its data folders as they are now, in place of those of an earlier run.
void OpenFolders(const std::filesystem::path& home);
// Lets them go at the end of the run; a place in use keeps its folder open until it is done.
void CloseFolders();

// A path as the system's *at calls take it: a held folder, or the working folder, and the rest of the way from there.
class Place {
public:
    explicit Place(const std::filesystem::path& path);

    int folder() const { return folder_; }
    const char* name() const { return name_.c_str(); }

private:
    std::shared_ptr<const HeldFolders> held_;  // keeps the folder open while the place is used
    int folder_;
    std::string name_;
};

}  // namespace gorvex::Files
