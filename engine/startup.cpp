// The steps of start-up, in their order.
#include "startup.h"

#include "cardfiles.h"
#include "gamestate.h"
#include "layout.h"

#include "dialogs.h"

namespace pelmo {

namespace {

platform::Task OfferRules() {
  const bool read = co_await platform::AskYesNo("Wil jij de spelregel lezen?");
  if (read) {
    // Nothing waits for the rules to be closed: start-up goes on while they are still showing.
    Controls.Image37().Show();
    Controls.Button4().Show();
  }
}

}  // namespace

void BindPictures() {
  for (int k = 1; k <= DeckSize; ++k) Deck[k].Image = Controls.Images[k];
  // BackImages counts from 0 but hands from 1, so the back for the computer's card n is
  // BackImages[n - 1].
  for (int j = 0; j < DeckSize; ++j) BackImages[j] = Controls.Images[FirstBackPicture + j];
}

void SetInitialValues() {
  // DealHands adds a step before placing each card, so the first lands at 100 + 75 = 175.
  DealLeft = layout::DealStartLeft;
  BlankCard.Value = 0;
  BlankCard.Suit.clear();
  BlankCard.CardNo = 0;
  TableCount = 0;
  // Neither the deal nor Button2Click sets this; left false, the first attack would go unanswered
  // by the computer.
  DefenceHolds = true;
}

void DisablePlayButtons() {
  Controls.Button2().SetEnabled(false);
  Controls.Button5().SetEnabled(false);
  Controls.Button6().SetEnabled(false);
  Controls.Button7().SetEnabled(false);
}

platform::Task StartUp() {
  BindPictures();
  ReadValues();
  ReadSuits();
  // The window stands behind the question that follows.
  Controls.Form->ShowAndFocus();
  co_await OfferRules();
  SetInitialValues();
  DisablePlayButtons();
}

}  // namespace pelmo
