// The end of every bout: the table cleared, both hands drawn up, and perhaps the game decided.
#pragma once

#include "task.h"

namespace pelmo {

// The table cards leave the game.
void DiscardTable();
// Draws both hands up to six (the computer first), lays out the player's row, updates the
// counter and, once the talon is used up, decides the game and offers another one (its boxes
// awaited).
platform::Task RefillHands();
// Lays the player's hand out in one row in hand order.
void LayoutPlayerHand();

}  // namespace pelmo
