// A game table for engine tests: the real window's controls, a standard deck, and helpers
// that put cards in hands and on the table directly.
#pragma once

#include <gtest/gtest.h>

#include <initializer_list>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "dialogs.h"
#include "form1.h"

#include "gamestate.h"
#include "startup.h"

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
    if (RankNames[r] == rank) return 8 * suit + r + 1;
  }
  ADD_FAILURE() << "no card named " << name;
  return 1;
}

inline std::vector<int> Numbers(const CardArray& cards, int count) {
  std::vector<int> numbers;
  for (int i = 1; i <= count; ++i) numbers.push_back(cards[i].CardNo);
  return numbers;
}

inline std::vector<int> Cards(std::initializer_list<std::string_view> names) {
  std::vector<int> numbers;
  for (std::string_view name : names) numbers.push_back(Card(name));
  return numbers;
}

// Values 7..14 by rank in every suit, the suit names in card-number order.
inline void LoadStandardDeck() {
  for (int k = 1; k <= DeckSize; ++k) {
    Deck[k].Value = 7 + (k - 1) % 8;
    Deck[k].Suit = std::string(SuitNames[(k - 1) / 8]);
  }
}

class GameTest : public testing::Test {
 protected:
  void SetUp() override {
    StartProgram();
    platform::SetDialogResponder([this](platform::DialogKind kind, const std::string& text) {
      shown_.push_back(text);
      return kind == platform::DialogKind::Question ? answer_ : true;
    });
  }
  void TearDown() override {
    platform::SetDialogResponder({});
    Window = GameControls{};
  }

  // A new run of the program, as after a start-up with the standard deck.
  void StartProgram() {
    ResetGameState();
    form_ = std::make_unique<TForm1>();
    BindPictures();
    LoadStandardDeck();
    SetInitialValues();
    DisablePlayButtons();
  }

  void GivePlayer(std::initializer_list<std::string_view> names) {
    for (int k : Cards(names)) {
      AddCard(PlayerHand, PlayerCount, DealtCard(k));
      Deck[k].Image->Show();
    }
  }
  void GiveComputer(std::initializer_list<std::string_view> names) {
    for (int k : Cards(names)) {
      AddCard(ComputerHand, ComputerCount, DealtCard(k));
      BackImages[ComputerCount - 1]->Show();
    }
  }
  // Lays cards on the table at the places the moves use: pairs at 60-pixel steps.
  void LayOnTable(std::initializer_list<std::string_view> names) {
    for (int k : Cards(names)) {
      Deck[k].Image->SetTop(TableCount % 2 ? 220 : 200);
      Deck[k].Image->SetLeft(60 * TableCount + (TableCount % 2 ? 30 : 0));
      Deck[k].Image->Show();
      AddCard(TableCards, TableCount, DealtCard(k));
    }
  }
  // Marks the talon as used up to `drawPos`, with `Order` filled by the cards not dealt.
  void SetTalon(int drawPos, std::vector<int> rest = {}) {
    DrawPos = drawPos;
    for (std::size_t i = 0; i < rest.size(); ++i) Order[drawPos + 1 + i] = rest[i];
  }
  int VisibleBacks() const {
    int n = 0;
    for (platform::TImage* back : BackImages) n += back->Visible();
    return n;
  }

  std::unique_ptr<TForm1> form_;
  std::vector<std::string> shown_;  // every box's text, in order
  bool answer_ = true;              // the answer to every question
};

}  // namespace pelmo_test
