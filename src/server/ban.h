// The account suspension, which only the game server sets and lifts.
#pragma once

#include "platform/scene/routine.h"

namespace gorvex::Ban {

bool IsBan();
void SetBan(bool isBan);
// Tells the player, then ends the app.
Routine ProcessBan();

}  // namespace gorvex::Ban
