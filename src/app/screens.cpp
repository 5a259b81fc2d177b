#include "app/screens.h"

namespace gorvex {

void AddScreens(World& world) {
    world.AddScreen("Boot", [](Node&) {});
}

}  // namespace gorvex
