#include "app/screens.h"

#include "menus/boot/boot.h"
#include "menus/title/title_control.h"

namespace gorvex {

void AddScreens(World& world) {
    world.AddScreen("Boot", BootLayout);
    world.AddScreen("Title", TitleLayout);
}

}  // namespace gorvex
