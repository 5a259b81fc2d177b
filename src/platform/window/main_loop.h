// Runs a world in a window, in real time and with sound.
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "platform/scene/world.h"
#include "platform/window/window.h"

namespace gorvex {

// Returns, with the world paused, when the window is closed, a signal asks the program to end, or the app quits.
// While the window is minimised the world is paused and takes no steps. What the first frame does not need runs
// right after it has been shown.
void RunMainLoop(Window& window, World& world, std::function<void()> afterFirstFrame = {});

// Why the loop ended, as it says on standard error: the signal that asked it to (0 for none), the loss of the display,
// or else what the app gave when it asked to quit.
std::string EndReason(int signal, bool isDisplayLost, std::string_view quitReason);

}  // namespace gorvex
