// What a screen reader says of the game beyond the controls themselves: the trump and the hand
// after a deal, every card the computer lays, when it lays it, and the status line when it
// changes. It only reads the game.
#pragma once

#include <string>
#include <vector>

namespace pelmo::window {

class GameWindow;

class Commentary {
 public:
  explicit Commentary(GameWindow& form) : form_(form) {}

  // After "Start": "troef harten", then the hand left to right.
  void AfterDeal();
  // After every handler: the cards that came onto the table from the computer's hand.
  void AfterHandler();

  // The hand as a sentence, left to right on the screen.
  std::string HandSentence() const;

 private:
  void Remember();

  GameWindow& form_;
  std::vector<int> table_;  // the table, the player's hand and the status line as last seen
  std::vector<int> hand_;
  std::string status_;
};

}  // namespace pelmo::window
