// A new game: shuffling the talon, dealing six cards each and fixing the trump.
#pragma once

namespace pelmo {

// "Start": shuffles, deals, shows the trump symbol and hands the player the first attack.
void Button1Click();
// Back to the state before a deal, after a decided game that the player wants to play again.
void ResetForNewGame();

// Fills Order with a fresh permutation of 1..32.
void Shuffle();
// Whether "Start" has dealt since the program started (Order is all 0 until then).
bool HasBeenDealt();

}  // namespace pelmo
