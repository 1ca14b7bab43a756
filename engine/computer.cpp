// The computer opponent. Its choices are fixed: lowest value first, and on equal values the
// lowest hand position; only the throw-in takes the first match instead.
#include "computer.h"

#include <array>

#include "gamestate.h"
#include "layout.h"
#include "rules.h"

namespace pelmo {

namespace {

// Positions in ComputerHand, in the order they were found.
struct Candidates {
  std::array<int, CardSlots> pos{};
  int count = 0;
  void Add(int p) { pos[count++] = p; }
  bool Empty() const { return count == 0; }
};

// The candidate with the lowest Value; on equal values the one found first.
int LowestValued(const Candidates& candidates) {
  int best = candidates.pos[0];
  for (int i = 0; i < candidates.count; ++i) {
    const int c = candidates.pos[i];
    if (ComputerHand[c].Value < ComputerHand[best].Value) best = c;
  }
  return best;
}

// Moves the computer's card at `pos` face up onto the table as the next table card. The last
// face-down picture goes first, with the count from before the card leaves the hand.
void LayComputerCard(int pos, int top, int left) {
  BackImages[ComputerCount - 1]->Hide();
  ui::Image* face = ComputerHand[pos].Image;
  face->Show();
  face->SetTop(top);
  face->SetLeft(left);
  AddCard(TableCards, TableCount, ComputerHand[pos]);
  TakeCard(ComputerHand, ComputerCount, pos);
}

}  // namespace

void ComputerDefend(int attackPos) {
  const Talle& attack = PlayerHand[attackPos];
  Candidates candidates;
  // First choice: a higher card of the attack's suit.
  for (int j = 1; j <= ComputerCount; ++j) {
    const Talle& card = ComputerHand[j];
    if (card.Suit == attack.Suit && card.Value > attack.Value) candidates.Add(j);
  }
  // Failing that, against a non-trump, any trump whatever its value.
  if (candidates.Empty() && !IsTrump(attack)) {
    for (int j = 1; j <= ComputerCount; ++j) {
      if (IsTrump(ComputerHand[j])) candidates.Add(j);
    }
  }
  if (candidates.Empty()) {
    DefenceHolds = false;
    return;
  }
  const int best = LowestValued(candidates);
  DefenceHolds = true;
  // The beating card overlaps the attack card, a little higher and to the right.
  LayComputerCard(best, attack.Image->Top() - layout::ComputerBeatsUp,
                  attack.Image->Left() + layout::BeatRight);
}

void ComputerLead() {
  TableCount = 0;
  Candidates candidates;
  // Its lowest non-trump; trumps only when it holds nothing else.
  for (int j = 1; j <= ComputerCount; ++j) {
    if (!IsTrump(ComputerHand[j])) candidates.Add(j);
  }
  if (candidates.Empty()) {
    for (int j = 1; j <= ComputerCount; ++j) candidates.Add(j);
  }
  if (candidates.Empty()) return;
  LayComputerCard(LowestValued(candidates), layout::AttackRowTop, layout::LeadLeft);
}

void ComputerThrowIn() {
  if (PlayerCount == 0) {
    ComputerThrewIn = false;
    return;
  }
  // The earliest table card it can match decides; then its lowest hand position. Trumps are
  // not held back.
  for (int t = 1; t <= TableCount; ++t) {
    for (int j = 1; j <= ComputerCount; ++j) {
      if (ComputerHand[j].Value == TableCards[t].Value) {
        ComputerThrewIn = true;
        LayComputerCard(j, layout::AttackRowTop, layout::AttackStep * TableCount);
        return;
      }
    }
  }
  ComputerThrewIn = false;
}

}  // namespace pelmo
