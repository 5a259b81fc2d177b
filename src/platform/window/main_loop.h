// Runs a world in a window, in real time and with sound.
#pragma once

#include "platform/scene/world.h"
#include "platform/window/window.h"

namespace gorvex {

// Returns, with the world paused, when the window is closed, a signal asks the program to end, or the app quits.
// While the window is minimised the world is paused and takes no steps.
void RunMainLoop(Window& window, World& world);

}  // namespace gorvex
