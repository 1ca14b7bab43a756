// What a screen reader says of the game beyond the controls themselves: the trump and the hand
// after a deal, the card the player picks, what became of the table, the cards drawn, the status
// line when it changes and every card the computer lays, when it lays it. It only reads the game.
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
  // A click on a card or Up raised it: "harten heer gekozen".
  void AfterPick(int cardNo);
  // After "werpen", given how many cards lay on the table before: a card the rules refuse.
  void AfterThrow(int cardsOnTableBefore);
  // After every handler: what the move did to the table and the hands, whose turn it is now,
  // and the cards that came onto the table from the computer's hand.
  void AfterHandler();

  // The hand as a sentence, left to right on the screen.
  std::string HandSentence() const;

  // The sentences of a move that are not card names.
  static constexpr const char* Refused = "deze kaart mag niet";
  static constexpr const char* NotBeaten = "niet geslagen";
  static constexpr const char* Discarded = "kaarten afgelegd";
  static constexpr const char* ComputerTakes = "tegenspeler neemt de kaarten";
  static constexpr const char* PlayerTakes = "jij neemt de kaarten";
  static constexpr const char* Picked = " gekozen";
  static constexpr const char* Drawn = "getrokken: ";

 private:
  void SayTable(const std::vector<int>& table);
  void Remember();

  GameWindow& form_;
  std::vector<int> table_;  // the table, both hands and the status line as last seen
  std::vector<int> hand_;
  std::string status_;
};

}  // namespace pelmo::window
