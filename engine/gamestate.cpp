// The game state's helpers: resetting, moving cards between collections, and a text dump.
#include "gamestate.h"

#include <cassert>
#include <sstream>

namespace pelmo {

// Emptying Deck and BackImages also drops their picture pointers, so BindPictures has to run again
// before a picture is used. DefenceHolds ends up false here; SetInitialValues makes it true.
void ResetGameState() {
  Deck = {};
  PlayerHand = {};
  ComputerHand = {};
  TableCards = {};
  BlankCard = {};
  Order = {};
  BackImages = {};
  DrawPos = PlayerCount = ComputerCount = TableCount = 0;
  SelectedCardNo = SelectedPos = DealLeft = 0;
  TrumpSuit.clear();
  DefenceHolds = ComputerThrewIn = GameOver = false;
}

void AddCard(CardArray& cards, int& count, const Talle& card) {
  assert(count < DeckSize);
  // Raising first keeps slot 0 unused: from a count of 0 the first card lands in slot 1, and from
  // 31 the last one in slot 32.
  ++count;
  cards[count] = card;
}

void TakeCard(CardArray& cards, int& count, int pos) {
  assert(pos >= 1 && pos <= count);
  // Order is not kept: taking position 2 of 5 puts card 5 there, so a position held from before
  // may name another card.
  cards[pos] = cards[count];
  --count;
}

Talle DealtCard(int cardNo) {
  assert(cardNo >= 1 && cardNo <= DeckSize);
  Talle card = Deck[cardNo];
  // Set on the copy only; FindSelectedCard later matches hand cards by this number.
  card.CardNo = cardNo;
  return card;
}

namespace {

void DumpCards(std::ostringstream& out, const char* name, const CardArray& cards, int count) {
  out << name << " (" << count << "):";
  // Stops at count, so the stale slot left behind by TakeCard is not printed.
  for (int i = 1; i <= count; ++i) out << ' ' << cards[i].CardNo;
  out << '\n';
}

}  // namespace

std::string DumpState() {
  std::ostringstream out;
  DumpCards(out, "player", PlayerHand, PlayerCount);
  DumpCards(out, "computer", ComputerHand, ComputerCount);
  DumpCards(out, "table", TableCards, TableCount);
  out << "talon: DrawPos " << DrawPos << ", trump '" << TrumpSuit << "', order";
  for (int n = 1; n <= DeckSize; ++n) out << ' ' << Order[n];
  out << "\nSelectedCardNo " << SelectedCardNo << ", SelectedPos " << SelectedPos
      << ", DefenceHolds " << DefenceHolds << ", ComputerThrewIn " << ComputerThrewIn
      << ", GameOver " << GameOver << ", DealLeft " << DealLeft << '\n';
  return out.str();
}

}  // namespace pelmo
