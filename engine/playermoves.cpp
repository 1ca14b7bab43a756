// Player actions and the turn flow between the attack and the defence buttons.
#include "playermoves.h"

#include "computer.h"
#include "deal.h"
#include "endofbout.h"
#include "gamestate.h"
#include "layout.h"
#include "rules.h"

namespace pelmo {

namespace {

// The position of the selected card in the player's hand, or 0 when it is not there.
int FindSelectedCard() {
  for (int i = 1; i <= PlayerCount; ++i) {
    if (PlayerHand[i].CardNo == SelectedCardNo) return i;
  }
  return 0;
}

// Lays the player's card at SelectedPos on the table at the given place; it stays in the hand.
void LayPlayerCard(int top, int left) {
  ui::Image* face = PlayerHand[SelectedPos].Image;
  face->SetTop(top);
  face->SetLeft(left);
  AddCard(TableCards, TableCount, PlayerHand[SelectedPos]);
}

// Moves every table card into a hand, hiding its picture; returns nothing to the table.
template <class OnTaken>
void TakeTableInto(CardArray& hand, int& count, OnTaken onTaken) {
  for (int i = 1; i <= TableCount; ++i) {
    AddCard(hand, count, TableCards[i]);
    TableCards[i].Image->Hide();
    TableCards[i] = BlankCard;
    onTaken();
  }
}

}  // namespace

void ImageClick(int cardNo) {
  SelectedCardNo = cardNo;
  ui::Image* face = Deck[cardNo].Image;
  face->SetTop(face->Top() - layout::RaiseStep);
  Controls.Button2().SetEnabled(true);
  Controls.Button6().SetEnabled(true);
}

void Button2Click() {
  if (!HasBeenDealt()) return;
  Controls.Button2().SetEnabled(false);
  SelectedPos = FindSelectedCard();
  if (SelectedPos == 0 || !CanAttackWith(SelectedPos) || ComputerCount == 0) {
    // A refused card drops back into the row.
    if (SelectedPos != 0) PlayerHand[SelectedPos].Image->SetTop(layout::HandRowTop);
    SelectedPos = 0;
    return;
  }
  LayPlayerCard(layout::AttackRowTop, layout::AttackStep * TableCount);
  // Once the computer has failed to beat a card, the rest of the bout goes unanswered.
  if (DefenceHolds) ComputerDefend(SelectedPos);
  TakeCard(PlayerHand, PlayerCount, SelectedPos);
  Controls.Button5().SetEnabled(true);
  SelectedPos = 0;
}

platform::Task Button5Click() {
  if (!HasBeenDealt()) co_return;
  Controls.Button5().SetEnabled(false);
  if (DefenceHolds) {
    DiscardTable();
    co_await RefillHands();
    if (!GameOver) {
      ComputerLead();
      ToggleButtonSets();
      Controls.Label3().SetCaption("Tegenspeler is aan de beurt!");
    }
    co_return;
  }
  // The computer takes the table; the player attacks again.
  TakeTableInto(ComputerHand, ComputerCount, [] { BackImages[ComputerCount - 1]->Show(); });
  co_await RefillHands();
}

platform::Task Button6Click() {
  if (!HasBeenDealt()) co_return;
  Controls.Button6().SetEnabled(false);
  SelectedPos = FindSelectedCard();
  // A refused card keeps its place, raised by the click.
  if (SelectedPos == 0 || !CanBeat(SelectedPos)) {
    SelectedPos = 0;
    co_return;
  }
  const ui::Image* beaten = TableCards[TableCount].Image;
  LayPlayerCard(beaten->Top() + layout::PlayerBeatsDown, beaten->Left() + layout::BeatRight);
  TakeCard(PlayerHand, PlayerCount, SelectedPos);
  SelectedPos = 0;
  ComputerThrowIn();
  if (ComputerThrewIn) co_return;
  DiscardTable();
  co_await RefillHands();
  Controls.Label3().SetCaption("Jij bent aan de beurt");
  if (!GameOver) ToggleButtonSets();
}

platform::Task Button7Click() {
  if (!HasBeenDealt()) co_return;
  TakeTableInto(PlayerHand, PlayerCount, [] {});
  co_await RefillHands();
  if (!GameOver) ComputerLead();
}

void ToggleButtonSets() {
  for (ui::Button* button :
       {&Controls.Button6(), &Controls.Button7(), &Controls.Button2(), &Controls.Button5()}) {
    button->SetVisible(!button->Visible());
  }
  Controls.Button2().SetEnabled(false);
  Controls.Button6().SetEnabled(false);
  Controls.Button7().SetEnabled(true);
}

}  // namespace pelmo
