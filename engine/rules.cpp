// The play rules: adding to an attack and beating a card.
#include "rules.h"

#include "gamestate.h"

namespace pelmo {

bool IsTrump(const Talle& card) { return card.Suit == TrumpSuit; }

// Any card opens a bout; after that only values already on the table, of any suit.
bool CanAttackWith(int position) {
  if (position == 0) return false;
  if (TableCount == 0) return true;
  for (int t = 1; t <= TableCount; ++t) {
    if (TableCards[t].Value == PlayerHand[position].Value) return true;
  }
  return false;
}

// A higher card of the same suit beats, and any trump beats a non-trump. Two trumps are of
// one suit, so the first rule settles trump against trump.
bool CanBeat(int position) {
  if (position == 0 || TableCount == 0) return false;
  const Talle& player = PlayerHand[position];
  const Talle& attack = TableCards[TableCount];
  if (player.Suit == attack.Suit && player.Value > attack.Value) return true;
  return IsTrump(player) && !IsTrump(attack);
}

}  // namespace pelmo
