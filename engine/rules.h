// The two checks a player's move must pass. Both read the state and change nothing.
#pragma once

#include "talle.h"

namespace pelmo {

// May the hand card at `position` go on the table as an attack card now?
bool CanAttackWith(int position);
// Does the hand card at `position` beat the last table card?
bool CanBeat(int position);

// Suits are equal only when their names are equal byte for byte.
bool IsTrump(const Talle& card);

}  // namespace pelmo
