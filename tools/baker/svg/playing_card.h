// The playing cards. Their figures are the parts in assets/art/parts/cards/.
#pragma once

#include "svg/kinds.h"

namespace gorvex::baker::svg {

// "S01" to "D13", "JK", or one of the backs, "card00" and "card_reverse".
Drawing PlayingCard(const std::string& name);

}  // namespace gorvex::baker::svg
