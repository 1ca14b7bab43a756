// Refill, game end and replay.
#include "endofbout.h"

#include "deal.h"
#include "gamestate.h"
#include "layout.h"

#include "dialogs.h"

namespace pelmo {

namespace {

void ComputerDraws() {
  while (DrawPos < TalonSize && ComputerCount < HandSize) {
    ++DrawPos;
    AddCard(ComputerHand, ComputerCount, DealtCard(Order[DrawPos]));
    BackImages[ComputerCount - 1]->Show();
  }
}

void PlayerDraws() {
  while (DrawPos < TalonSize && PlayerCount < HandSize) {
    ++DrawPos;
    AddCard(PlayerHand, PlayerCount, DealtCard(Order[DrawPos]));
    PlayerHand[PlayerCount].Image->Show();
  }
}

void HideAllFaces() {
  for (int k = 1; k <= DeckSize; ++k) Deck[k].Image->Hide();
}

void HideAllBacks() {
  for (ui::Image* back : BackImages) back->Hide();
}

// Yes: back to the state before a deal. No: the window closes and the program ends.
platform::Task AskReplay() {
  const bool again = co_await platform::AskYesNo("Wil jij nog een keer spelen?");
  if (again) {
    ResetForNewGame();
  } else {
    Controls.Form->Close();
  }
}

// The result picture is shown only while its message is open; the loser's cards vanish first.
platform::Task DecideGame(ui::Image& picture, void (*hideLosersCards)(), const char* message) {
  picture.Show();
  GameOver = true;
  hideLosersCards();
  co_await platform::ShowMessage(message);
  picture.Hide();
  Controls.Label3().SetCaption("");
  co_await AskReplay();
}

}  // namespace

void DiscardTable() {
  for (int i = 1; i <= TableCount; ++i) {
    TableCards[i].Image->Hide();
    TableCards[i] = BlankCard;
  }
}

void LayoutPlayerHand() {
  for (int i = 1; i <= PlayerCount; ++i) {
    ui::Image* face = PlayerHand[i].Image;
    face->SetTop(layout::HandRowTop);
    face->SetLeft(layout::HandRowStep * i);
    face->Show();
  }
}

platform::Task RefillHands() {
  TableCount = 0;
  SelectedPos = 0;
  DefenceHolds = true;
  ComputerDraws();  // the computer always draws first
  PlayerDraws();
  LayoutPlayerHand();
  Controls.Label1().SetCaption(layout::CounterText(DrawPos));
  if (DrawPos == TalonSize) Controls.Image70().Hide();
  // Only once the talon is used up; an empty computer hand is a loss even if both are empty.
  if (DrawPos == TalonSize && ComputerCount == 0) {
    co_await DecideGame(Controls.Image72(), HideAllFaces, "Je hebt verloren!");
  } else if (DrawPos == TalonSize && PlayerCount == 0) {
    co_await DecideGame(Controls.Image71(), HideAllBacks, "Je hebt gewonnen!");
  }
}

}  // namespace pelmo
