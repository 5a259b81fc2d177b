// What the player owns, as one line of text, and whether the files under a home folder are all sound.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace gorvex::kill {

struct Snapshot {
    int free = 0;
    int paid = 0;
    int heartCase = 0;
    int streak = 0;
    int marker = 0;      // GameProgress::Progress
    std::string resume;  // the resume file's CRC-32, or "-" without one
    int pictures = 0;    // copies over all pictures
    int payments = 0;    // taken by the store
    int unconfirmed = 0;
    int pending = 0;     // purchases begun and not granted
    int64_t survey = 0;  // when the title asks next whether the game is fun, which comes with a gift

    // Of the running game.
    static Snapshot Take();
    std::string ToText() const;
    static std::optional<Snapshot> Parse(const std::string& text);

    bool operator==(const Snapshot&) const = default;
};

// Before a run starts: a database that the back end could not open.
std::vector<std::string> CheckDatabases(const std::filesystem::path& home);
// Within a run: drafts, unfinished writes, and records that would not load.
std::vector<std::string> CheckFiles(const std::filesystem::path& home);

}  // namespace gorvex::kill
