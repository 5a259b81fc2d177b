// Why saving has failed in this run, and how often: what the player is told once a cause, and what a check counts.
#pragma once

#include "platform/core/files.h"

namespace gorvex::Files {

Trouble TroubleOf(int code);
void NoteTrouble(Trouble trouble);
// Counts a write, delete or new folder that failed and is raised to be logged; one that is logged here, always.
void CountFailedChange(bool isLogged = false);

// While one lives on a thread, the failures of that thread are not counted: they are raised to nobody.
class QuietFailures {
public:
    QuietFailures();
    ~QuietFailures();
    QuietFailures(const QuietFailures&) = delete;
    QuietFailures& operator=(const QuietFailures&) = delete;
};
// A new run tells of each cause again.
void ForgetTroubles();

}  // namespace gorvex::Files
