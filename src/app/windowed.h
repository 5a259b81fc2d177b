// The game in a window of the desktop, for as long as the window is open.
#pragma once

#include <string>

#include "platform/core/device.h"

namespace gorvex {

// Sets up the process as the game wants it: the heap, and a peer that hangs up as the error of one transfer.
void PrepareProcess();

// Plays from the given screen; the game itself starts at the boot screen. Raises when the home is taken by another
// run, or there is no display. Sets isStarted once the game runs, after which a failure is no longer one of the start.
// Once at backThroughAdvert, if given, the game loads that screen again behind the full-screen advert, as the way back
// from a match does.
void PlayInWindow(DeviceOptions options, const std::string& firstScreen, bool& isStarted,
                  const std::string& backThroughAdvert = "");

}  // namespace gorvex
