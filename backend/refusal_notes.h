// Notes of refused stores on the console, at most one a minute of each kind, so that a flood of refusals cannot fill
// the console instead of the disk.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <string_view>

namespace gorvex::backend {

class RefusalNotes {
public:
    // Logs the note unless one of its kind was logged within the minute; a note logged tells how many were not.
    void Note(std::string_view kind, std::string_view note, int64_t ticks);

private:
    struct Kept {
        int64_t loggedTicks = 0;
        int64_t unlogged = 0;
    };
    std::map<std::string, Kept, std::less<>> kinds_;
};

}  // namespace gorvex::backend
