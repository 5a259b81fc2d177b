// The player's account of what it has done, kept where a kill cannot take back a line once it is written.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace gorvex::kill {

class Journal {
public:
    explicit Journal(std::filesystem::path path) : path_(std::move(path)) {}

    // Appends one line and waits for the disk. Raises when it cannot.
    void Append(std::string_view line) const;
    // Every whole line.
    std::vector<std::string> Lines() const;

private:
    std::filesystem::path path_;
};

}  // namespace gorvex::kill
