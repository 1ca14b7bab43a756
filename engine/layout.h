// Where the game lays the cards, in client-area pixels, and the talon counter's text.
#pragma once

#include <string>

#include "gamestate.h"

namespace pelmo::layout {

inline constexpr int HandRowTop = 400;     // the player's row
inline constexpr int HandRowStep = 75;     // the card at hand position i lies at left 75 * i
inline constexpr int DealStartLeft = 100;  // the deal's first card lies one step right of this
inline constexpr int RaiseStep = 20;       // a clicked card rises this far at every click

inline constexpr int AttackRowTop = 200;  // every attack card: the player's, lead and throw-in
inline constexpr int AttackStep = 60;     // after n table cards, an attack card lies at 60 * n
inline constexpr int LeadLeft = 10;       // the computer's lead

// A beating card lies 30 to the right of the card it beats: the player's 20 lower, the
// computer's 20 higher.
inline constexpr int BeatRight = 30;
inline constexpr int PlayerBeatsDown = 20;
inline constexpr int ComputerBeatsUp = 20;

// The counter shows how many cards have left the talon, of all it held: "12/32".
inline std::string CounterText(int drawPos) {
  return std::to_string(drawPos) + "/" + std::to_string(TalonSize);
}

}  // namespace pelmo::layout
