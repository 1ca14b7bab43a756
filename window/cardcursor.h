// The card cursor: the player's hand chosen from the keyboard. Left and Right walk the face-up
// cards of the hand in their order on the screen, Home and End jump to either end, and Up does
// what a click on the card under the cursor does. It changes nothing in the game by itself.
#pragma once

#include <vector>

#include "ui.h"

namespace pelmo::window {

class GameWindow;

class CardCursor {
 public:
  explicit CardCursor(GameWindow& form) : form_(form) {}

  void Key(ui::CursorKey key);
  // After every handler: a card that left the hand hands the cursor to the nearest card still
  // in it, and the end of a game takes the cursor away.
  void Follow();
  // A mouse click in the window hides the frame; the cursor keeps its card.
  void HideFrame();

  // The card under the cursor, 0 for none.
  int Card() const { return card_; }
  bool FrameShown() const { return shown_; }
  // The face-up cards of the player's hand, left to right on the screen.
  std::vector<int> HandOnScreen() const;

 private:
  void MoveTo(int cardNo);
  void Show();

  GameWindow& form_;
  int card_ = 0;
  int left_ = 0;  // where the card under the cursor lies, to find the nearest when it goes
  bool shown_ = false;
};

}  // namespace pelmo::window
