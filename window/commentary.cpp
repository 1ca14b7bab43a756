// The sentences a screen reader says of the game.
#include "commentary.h"

#include <algorithm>

#include "cardnames.h"
#include "gamewindow.h"

#include "gamestate.h"

namespace pelmo::window {

namespace {

std::vector<int> CardsOf(const CardArray& cards, int count) {
  std::vector<int> numbers;
  for (int i = 1; i <= count; ++i) numbers.push_back(cards[i].CardNo);
  return numbers;
}

bool Holds(const std::vector<int>& cards, int card) {
  return std::find(cards.begin(), cards.end(), card) != cards.end();
}

}  // namespace

std::string Commentary::HandSentence() const {
  std::string sentence;
  for (int card : form_.Cursor().HandOnScreen()) {
    if (!sentence.empty()) sentence += ", ";
    sentence += cardnames::CardName(card);
  }
  return sentence;
}

void Commentary::AfterDeal() {
  // The symbol's own name when the trump has one; the suit as it stands in the files if not.
  std::string trump = "troef " + TrumpSuit;
  for (int s = 0; s < 4; ++s) {
    if (form_.ImageNo(FirstTrumpSymbol + s).Visible()) trump = cardnames::TrumpName(s);
  }
  form_.Form().Announce(trump);
  form_.Form().Announce(HandSentence());
  form_.Form().Announce(form_.StatusLine().Caption());
  Remember();
}

void Commentary::AfterHandler() {
  // The status line says whose turn it is; a screen reader would not say it by itself.
  if (form_.StatusLine().Caption() != status_ && !form_.StatusLine().Caption().empty()) {
    form_.Form().Announce(form_.StatusLine().Caption());
  }
  const std::vector<int> table = CardsOf(TableCards, TableCount);
  const bool sameBout =
      table.size() >= table_.size() && std::equal(table_.begin(), table_.end(), table.begin());
  for (std::size_t p = sameBout ? table_.size() : 0; p < table.size(); ++p) {
    if (!Holds(hand_, table[p])) form_.Form().Announce(cardnames::CardName(table[p]));
  }
  Remember();
}

void Commentary::Remember() {
  table_ = CardsOf(TableCards, TableCount);
  hand_ = CardsOf(PlayerHand, PlayerCount);
  status_ = form_.StatusLine().Caption();
}

}  // namespace pelmo::window
