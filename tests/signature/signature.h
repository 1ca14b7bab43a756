// The behaviour signature: a fixed-seed run of random clicks, keys and answers through the real
// game window, hashing after every event the game state, every control's visibility, place,
// size, enabled state and text, the keyboard focus and every box shown. Any change a player
// could see changes the number.
#pragma once

#include <cstdint>

namespace pelmo_test {

inline constexpr std::uint32_t SignatureSeed = 20261217;
inline constexpr int SignatureEvents = 30000;

struct Signature {
  std::uint64_t hash = 0;
  int games = 0;     // games decided during the run
  int sessions = 0;  // program runs: the window was closed and made anew
};

// Runs in a scratch folder with the delivered card files; needs a QApplication.
Signature BehaviourSignature(std::uint32_t seed = SignatureSeed, int events = SignatureEvents);

}  // namespace pelmo_test
