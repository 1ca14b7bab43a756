// The computer opponent's fixed choices: defending, leading and throwing in.
#pragma once

namespace pelmo {

// Beats the attack card just laid (PlayerHand[attackPos], already on the table) if it can:
// with the lowest higher card of its suit, else with the lowest trump. Sets DefenceHolds.
void ComputerDefend(int attackPos);
// Opens a bout with the lowest non-trump, or the lowest trump when it holds only trumps.
void ComputerLead();
// Adds the first card whose value is on the table, while the player still holds a card.
// Sets ComputerThrewIn.
void ComputerThrowIn();

}  // namespace pelmo
