// The game state as at program start while a test runs, and again after it, so no test sees
// another's cards or a picture that is gone.
#pragma once

#include "controlset.h"
#include "gamestate.h"

namespace pelmo_test {

class GameStateGuard {
 public:
  GameStateGuard() { pelmo::ResetGameState(); }
  GameStateGuard(const GameStateGuard&) = delete;
  GameStateGuard& operator=(const GameStateGuard&) = delete;
  ~GameStateGuard() {
    pelmo::ResetGameState();
    pelmo::Controls = pelmo::GameControls{};
  }
};

}  // namespace pelmo_test
