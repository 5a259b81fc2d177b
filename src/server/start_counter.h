// Notices starts that did not reach the title screen.
#pragma once

namespace gorvex::StartCounter {

inline constexpr char KEY_BOOTING[] = "BOOTING";

// Counts this start. True when the boot-error dialog is due: after two unfinished starts in a row, and from then on.
bool ProcessBootError();
// The title has been reached.
void ClearBootCount();

}  // namespace gorvex::StartCounter
