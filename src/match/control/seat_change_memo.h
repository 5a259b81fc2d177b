// A seat change reorders the roster at once. A round that is left before its first decision starts over, seat change
// and all, so it needs the roster as it was; this remembers that order until the next round.
#pragma once

namespace gorvex::SeatChangeMemo {

// Before the roster is reordered.
void Remember();
// Gives the roster the remembered order, if there is one, and forgets it.
void Undo();
void Forget();

}  // namespace gorvex::SeatChangeMemo
