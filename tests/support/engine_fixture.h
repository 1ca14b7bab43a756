// A game table for engine tests, without Qt: the fake window, the standard deck after start-up,
// boxes answered and recorded, and helpers that put cards in hands and on the table directly
// or play them as a player would.
#pragma once

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "cards.h"
#include "fake_window.h"
#include "state_guard.h"

#include "dialogs.h"

#include "deal.h"
#include "gamestate.h"
#include "playermoves.h"
#include "startup.h"

namespace pelmo_test {

class EngineTest : public testing::Test {
 protected:
  // As after a start-up with the delivered card files and the rules declined.
  EngineTest() {
    LoadStandardDeck();
    pelmo::BindPictures();
    pelmo::SetInitialValues();
    pelmo::DisablePlayButtons();
  }

  FakeImage& Face(std::string_view card) { return window_.Image(Card(card)); }
  FakeImage& Back(int j) { return window_.Image(pelmo::FirstBackPicture + j); }
  FakeLabel& Label(int number) { return window_.Label(number); }
  FakeButton& Button(int number) { return window_.Button(number); }

  // A click on a card's face picture, which only a shown picture takes.
  void Select(std::string_view card) {
    if (Face(card).visible) pelmo::ImageClick(Card(card));
  }
  // A press of a play button or "Start", which only a shown, enabled button takes.
  void Press(int number) {
    if (!Button(number).visible || !Button(number).enabled) return;
    switch (number) {
      case 1:
        return pelmo::Button1Click();
      case 2:
        return pelmo::Button2Click();
      case 5:
        return platform::Finish(pelmo::Button5Click());
      case 6:
        return platform::Finish(pelmo::Button6Click());
      case 7:
        return platform::Finish(pelmo::Button7Click());
    }
    ADD_FAILURE() << "Button" << number << " is no button of the game";
  }
  void Deal(const std::vector<int>& order) {
    PinnedTalon talon(order);
    Press(1);
  }

  void GivePlayer(std::initializer_list<std::string_view> names) {
    for (int k : Cards(names)) {
      pelmo::AddCard(pelmo::PlayerHand, pelmo::PlayerCount, pelmo::DealtCard(k));
      window_.Image(k).visible = true;
    }
  }
  void GiveComputer(std::initializer_list<std::string_view> names) {
    for (int k : Cards(names)) {
      pelmo::AddCard(pelmo::ComputerHand, pelmo::ComputerCount, pelmo::DealtCard(k));
      Back(pelmo::ComputerCount - 1).visible = true;
    }
  }
  // Lays cards on the table at the places the moves use: pairs at 60-pixel steps.
  void LayOnTable(std::initializer_list<std::string_view> names) {
    for (int k : Cards(names)) {
      const bool beater = pelmo::TableCount % 2 == 1;
      FakeImage& face = window_.Image(k);
      face.top = beater ? 220 : 200;
      face.left = 60 * pelmo::TableCount + (beater ? 30 : 0);
      face.visible = true;
      pelmo::AddCard(pelmo::TableCards, pelmo::TableCount, pelmo::DealtCard(k));
    }
  }
  // Marks the talon as used up to `drawPos`, with the cards still to come after it.
  void SetTalon(int drawPos, const std::vector<int>& rest = {}) {
    pelmo::DrawPos = drawPos;
    for (std::size_t i = 0; i < rest.size(); ++i) pelmo::Order[drawPos + 1 + i] = rest[i];
  }
  int VisibleBacks() {
    int n = 0;
    for (int j = 0; j < pelmo::DeckSize; ++j) n += Back(j).visible;
    return n;
  }

  GameStateGuard guard_;  // first in, last out
  FakeWindow window_;
  std::vector<std::string> shown_;  // every box's text, in order
  bool answer_ = true;              // the answer to every question
  platform::ScopedDialogResponder responder_{
      [this](platform::DialogKind kind, const std::string& text) {
        shown_.push_back(text);
        return kind == platform::DialogKind::Question ? answer_ : true;
      }};
};

}  // namespace pelmo_test
