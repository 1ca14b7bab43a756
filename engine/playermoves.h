// The player's moves: selecting a card by clicking it and the four play buttons.
#pragma once

#include "task.h"

namespace pelmo {

// Image1Click ... Image32Click: the click on the face picture of card `cardNo`.
void ImageClick(int cardNo);
// Attack "werpen": lays the selected card as an attack card.
void Button2Click();
// "klaar met angrijpen": ends the attack. Each move that ends a bout awaits the end of the game
// (RefillHands).
platform::Task Button5Click();
// Defence "werpen" (also Escape): beats the last table card with the selected card.
platform::Task Button6Click();
// "kaarten nemen": takes every table card into the hand.
platform::Task Button7Click();
// Swaps the attack pair of buttons for the defence pair, or back.
void ToggleButtonSets();

}  // namespace pelmo
