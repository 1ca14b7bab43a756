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

bool HoldsAll(const std::vector<int>& cards, const std::vector<int>& wanted) {
  return std::all_of(wanted.begin(), wanted.end(), [&](int card) { return Holds(cards, card); });
}

std::string Names(const std::vector<int>& cards) {
  std::string sentence;
  for (int card : cards) {
    if (!sentence.empty()) sentence += ", ";
    sentence += cardnames::CardName(card);
  }
  return sentence;
}

}  // namespace

std::string Commentary::HandSentence() const { return Names(form_.Cursor().HandOnScreen()); }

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

void Commentary::AfterPick(int cardNo) {
  form_.Form().Announce(cardnames::CardName(cardNo) + Picked);
}

void Commentary::AfterThrow(int cardsOnTableBefore) {
  if (TableCount == cardsOnTableBefore) form_.Form().Announce(Refused);
}

void Commentary::AfterHandler() {
  // Before a deal and once a game is decided there is nothing to tell of the table.
  if (PlayerCount > 0 || TableCount > 0) SayTable(CardsOf(TableCards, TableCount));
  Remember();
}

// What left the table and where to, the cards drawn, whose turn it is, then the computer's
// cards in the order it laid them.
void Commentary::SayTable(const std::vector<int>& table) {
  ui::Form& form = form_.Form();
  const std::vector<int> hand = CardsOf(PlayerHand, PlayerCount);
  const std::vector<int> computer = CardsOf(ComputerHand, ComputerCount);
  const bool sameBout =
      table.size() >= table_.size() && std::equal(table_.begin(), table_.end(), table.begin());
  const std::vector<int> laid(table.begin() + static_cast<long>(sameBout ? table_.size() : 0),
                              table.end());
  const std::vector<int> gone = sameBout ? std::vector<int>{} : table_;
  if (!gone.empty() && HoldsAll(computer, gone)) {
    form.Announce(ComputerTakes);
  } else if (!gone.empty() && HoldsAll(hand, gone)) {
    form.Announce(PlayerTakes);
  } else if (!gone.empty()) {
    form.Announce(Discarded);
  }
  // An attack the computer let through: only the player's own card came.
  if (sameBout && !laid.empty() && HoldsAll(hand_, laid)) form.Announce(NotBeaten);

  std::vector<int> drawn;
  for (int card : form_.Cursor().HandOnScreen()) {
    if (!Holds(hand_, card) && !Holds(table_, card)) drawn.push_back(card);
  }
  if (!drawn.empty() && !hand_.empty()) form.Announce(Drawn + Names(drawn));

  // The status line says whose turn it is; a screen reader would not say it by itself.
  if (form_.StatusLine().Caption() != status_ && !form_.StatusLine().Caption().empty()) {
    form.Announce(form_.StatusLine().Caption());
  }
  for (int card : laid) {
    if (!Holds(hand_, card)) form.Announce(cardnames::CardName(card));
  }
}

void Commentary::Remember() {
  table_ = CardsOf(TableCards, TableCount);
  hand_ = CardsOf(PlayerHand, PlayerCount);
  status_ = form_.StatusLine().Caption();
}

}  // namespace pelmo::window
