// Dealing a pinned talon in tests: the shuffle draws exactly the given card numbers.
#pragma once

#include <algorithm>
#include <deque>
#include <memory>
#include <vector>

#include "system.h"

#include "deal.h"
#include "gamestate.h"

namespace pelmo_test {

// The next shuffle produces `order` (a permutation of 1..32).
inline void PinTalon(const std::vector<int>& order) {
  auto next = std::make_shared<std::deque<int>>(order.begin(), order.end());
  platform::SetRandomSource([next](int) {
    const int value = next->front() - 1;
    next->pop_front();
    if (next->empty()) platform::SetRandomSource({});
    return value;
  });
}

// A talon that deals `first` (the player's six, then the computer's six, then any further
// draws) and ends with `trumpCard`; the other cards follow in ascending order.
inline std::vector<int> TalonOf(const std::vector<int>& first, int trumpCard) {
  std::vector<int> order = first;
  for (int k = 1; k <= DeckSize; ++k) {
    if (k != trumpCard && std::find(first.begin(), first.end(), k) == first.end()) {
      order.push_back(k);
    }
  }
  order.push_back(trumpCard);
  return order;
}

inline void DealTalon(const std::vector<int>& order) {
  PinTalon(order);
  Button1Click();
}

}  // namespace pelmo_test
