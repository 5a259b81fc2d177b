// The two screens of a match.
#pragma once

#include "platform/scene/node.h"

namespace gorvex {

void GamePrimeLayout(Node& root);
void GameDuoLayout(Node& root);

}  // namespace gorvex
