// The ways through the game that the kill and full-disk checks take, each ending on the settled title.
#pragma once

#include <string_view>

#include "support/game/game_driver.h"

namespace gorvex::kill {

// Runs on until the title takes input, closing every message on the way.
void SettleOnTitle(test::GameDriver& game);
// From the title, through the shop and the store's sheet.
void Buy(test::GameDriver& game, std::string_view productId);
// From the title, to the end of the video when one is offered.
void WatchVideo(test::GameDriver& game);

}  // namespace gorvex::kill
