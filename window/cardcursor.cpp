// The card cursor over the player's hand.
#include "cardcursor.h"

#include <algorithm>
#include <cstdlib>

#include "gamewindow.h"

#include "gamestate.h"

namespace pelmo::window {

std::vector<int> CardCursor::HandOnScreen() const {
  std::vector<int> cards;
  for (int i = 1; i <= PlayerCount; ++i) {
    if (form_.ImageNo(PlayerHand[i].CardNo).Visible()) cards.push_back(PlayerHand[i].CardNo);
  }
  std::sort(cards.begin(), cards.end(), [this](int a, int b) {
    const int leftA = form_.ImageNo(a).Left(), leftB = form_.ImageNo(b).Left();
    return leftA != leftB ? leftA < leftB : a < b;
  });
  return cards;
}

void CardCursor::Key(ui::CursorKey key) {
  const std::vector<int> hand = HandOnScreen();
  if (hand.empty()) return;
  const auto at = std::find(hand.begin(), hand.end(), card_);
  const bool onCard = at != hand.end();
  switch (key) {
    case ui::CursorKey::Home:
      return MoveTo(hand.front());
    case ui::CursorKey::End:
      return MoveTo(hand.back());
    case ui::CursorKey::Left:
      return MoveTo(!onCard ? hand.back() : at == hand.begin() ? *at : *(at - 1));
    case ui::CursorKey::Right:
      return MoveTo(!onCard ? hand.front() : at + 1 == hand.end() ? *at : *(at + 1));
    case ui::CursorKey::Up:
      if (!onCard) return;
      Show();
      form_.ImageNo(card_).Click();
      return;
  }
}

void CardCursor::MoveTo(int cardNo) {
  card_ = cardNo;
  left_ = form_.ImageNo(cardNo).Left();
  Show();
}

// The frame shows the card, and a screen reader says its name.
void CardCursor::Show() {
  shown_ = true;
  ui::Image* image = card_ ? &form_.ImageNo(card_) : nullptr;
  form_.Form().SetMarked(image);
  form_.Form().SetAccessibleFocus(image);
}

void CardCursor::Follow() {
  if (card_ == 0) return;
  const std::vector<int> hand = HandOnScreen();
  if (GameOver || hand.empty()) {
    card_ = 0;
    HideFrame();
    return;
  }
  if (std::find(hand.begin(), hand.end(), card_) == hand.end()) {
    // The reader follows the cursor only if it was on the cursor's card, not on a button.
    const bool heard = form_.Form().AccessibleFocus() == &form_.ImageNo(card_);
    // The nearest card on the screen; between two as near, the one to the right.
    card_ = *std::min_element(hand.begin(), hand.end(), [this](int a, int b) {
      const int da = std::abs(form_.ImageNo(a).Left() - left_);
      const int db = std::abs(form_.ImageNo(b).Left() - left_);
      return da != db ? da < db : form_.ImageNo(a).Left() > form_.ImageNo(b).Left();
    });
    if (shown_) form_.Form().SetMarked(&form_.ImageNo(card_));
    if (shown_ && heard) form_.Form().SetAccessibleFocus(&form_.ImageNo(card_));
  }
  left_ = form_.ImageNo(card_).Left();
}

void CardCursor::HideFrame() {
  shown_ = false;
  form_.Form().SetMarked(nullptr);
  form_.Form().SetAccessibleFocus(nullptr);
}

}  // namespace pelmo::window
