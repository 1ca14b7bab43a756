// Cards by name for tests ("H10", "SB", "DA"), the standard deck, and the talon pinned for the
// next deal.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <deque>
#include <initializer_list>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "gamestate.h"
#include "system.h"

namespace pelmo_test {

inline constexpr std::string_view SuitNames[] = {"karo", "herz", "kreux", "pik"};
inline constexpr std::string_view RankNames[] = {"7", "8", "9", "10", "B", "D", "K", "A"};

// A card by its suit letter (D diamonds, H hearts, C clubs, S spades) and its index: "H10",
// "SB" (jack of spades), "DA".
inline int Card(std::string_view name) {
  const std::string_view suits = "DHCS";
  const auto suit = static_cast<int>(suits.find(name.front()));
  const std::string_view rank = name.substr(1);
  for (int r = 0; r < 8; ++r) {
    if (suit >= 0 && suit < 4 && RankNames[r] == rank) return 8 * suit + r + 1;
  }
  ADD_FAILURE() << "no card named " << name;
  return 1;
}

inline std::vector<int> Cards(std::initializer_list<std::string_view> names) {
  std::vector<int> numbers;
  for (std::string_view name : names) numbers.push_back(Card(name));
  return numbers;
}

// The card numbers at positions 1..count.
inline std::vector<int> Numbers(const pelmo::CardArray& cards, int count) {
  std::vector<int> numbers;
  for (int i = 1; i <= count; ++i) numbers.push_back(cards[i].CardNo);
  return numbers;
}

// Values 7..14 by rank in every suit, the suit names in card-number order: what the delivered
// card files hold.
inline void LoadStandardDeck() {
  for (int k = 1; k <= pelmo::DeckSize; ++k) {
    pelmo::Deck[k].Value = 7 + (k - 1) % 8;
    pelmo::Deck[k].Suit = std::string(SuitNames[(k - 1) / 8]);
  }
}

// A talon that deals `first` (the player's six, then the computer's six, then any further
// draws) and ends with `trumpCard`; the other cards follow in ascending order.
inline std::vector<int> TalonOf(const std::vector<int>& first, int trumpCard) {
  std::vector<int> order = first;
  for (int k = 1; k <= pelmo::DeckSize; ++k) {
    if (k != trumpCard && std::find(first.begin(), first.end(), k) == first.end()) {
      order.push_back(k);
    }
  }
  order.push_back(trumpCard);
  return order;
}

// While it lives, shuffles draw exactly the given card numbers, in order (each draw is taken
// at once); after them, the clock's generator.
class PinnedTalon {
 public:
  explicit PinnedTalon(const std::vector<int>& order)
      : next_(std::make_shared<std::deque<int>>(order.begin(), order.end())),
        source_([next = next_](int bound) {
          if (next->empty()) return platform::ClockRandom(bound);
          const int value = next->front() - 1;
          next->pop_front();
          return value;
        }) {}

 private:
  std::shared_ptr<std::deque<int>> next_;
  platform::ScopedRandomSource source_;
};

}  // namespace pelmo_test
