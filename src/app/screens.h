// Every screen of the game, by the name under which it is loaded.
#pragma once

#include "platform/scene/world.h"

namespace gorvex {

inline constexpr const char* firstScreen = "Boot";

void AddScreens(World& world);

}  // namespace gorvex
