// When a start cannot go on, the player who started the game from the desktop's menu sees nothing of standard error:
// a window says why in a message, and the game ends when it is closed.
#pragma once

#include <exception>
#include <optional>
#include <string>

#include "platform/core/device.h"

namespace gorvex {

// Why the game is not laid out for a screen of that shape, with the size to try; nothing for a shape that it plays in.
// The squarest layout is a tablet's, 3:4.
std::optional<std::string> RefusalOfSize(ScreenSize screen);

// The message for the failure that ended the start.
std::string RefusalMessageOf(const std::exception& failure);

// Shows it in a window of its own; returns when the player has closed it, or at once without a display.
void ShowStartRefusal(ScreenSize screen, const std::string& message);

}  // namespace gorvex
