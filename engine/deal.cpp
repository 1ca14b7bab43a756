// Shuffle, deal and trump.
#include "deal.h"

#include <array>
#include <string_view>
#include <utility>

#include "gamestate.h"
#include "layout.h"

#include "system.h"

namespace pelmo {

namespace {

constexpr int NotInTalon = 1;
constexpr int InTalon = 2;

// Draws card numbers until one is found that is not yet in the talon.
int DrawFreeCardNo(const std::array<int, CardSlots>& marks) {
  int x = platform::Random(DeckSize) + 1;
  while (marks[x] != NotInTalon) x = platform::Random(DeckSize) + 1;
  return x;
}

void DealHands() {
  DrawPos = 0;
  for (int i = 1; i <= HandSize; ++i) {
    ++DrawPos;
    PlayerHand[i] = DealtCard(Order[i]);
    ComputerHand[i] = DealtCard(Order[i + HandSize]);
    DealLeft += layout::HandRowStep;
    ui::Image* face = PlayerHand[i].Image;
    face->SetTop(layout::HandRowTop);
    face->SetLeft(DealLeft);
    face->Show();
  }
  DrawPos += HandSize;
  PlayerCount = HandSize;
  ComputerCount = HandSize;
  for (int j = 0; j < ComputerCount; ++j) BackImages[j]->Show();
}

// Only the four exact suit names have a symbol; any other trump suit still counts as trump.
void ShowTrumpSymbol() {
  const std::pair<std::string_view, ui::Image*> symbols[] = {{"karo", &Controls.Image33()},
                                                             {"herz", &Controls.Image34()},
                                                             {"kreux", &Controls.Image35()},
                                                             {"pik", &Controls.Image36()}};
  for (const auto& [suit, symbol] : symbols) {
    if (TrumpSuit == suit) symbol->Show();
  }
}

}  // namespace

void Shuffle() {
  std::array<int, CardSlots> marks;
  marks.fill(NotInTalon);
  for (int i = 1; i <= DeckSize; ++i) {
    const int x = DrawFreeCardNo(marks);
    marks[x] = InTalon;
    Order[i] = x;
  }
}

bool HasBeenDealt() { return Order[1] != 0; }

void Button1Click() {
  platform::Randomize();
  Shuffle();
  DealHands();
  // The last card of the talon fixes the trump; it stays face down until it is drawn.
  TrumpSuit = Deck[Order[DeckSize]].Suit;
  ShowTrumpSymbol();
  Controls.Button1().SetEnabled(false);
  Controls.Label1().SetCaption(layout::CounterText(DrawPos));
  Controls.Label3().SetCaption("Jij bent aan de beurt!");
  Controls.Button2().Show();
  Controls.Button5().Show();
  Controls.Button7().Hide();
  Controls.Button6().Hide();
  Controls.Image70().Show();
  GameOver = false;
}

void ResetForNewGame() {
  Controls.Button1().SetEnabled(true);
  Controls.Button7().SetEnabled(false);
  Controls.Button2().SetEnabled(false);
  Controls.Button5().SetEnabled(false);
  Controls.Button6().SetEnabled(false);
  DrawPos = 0;
  PlayerCount = 0;
  ComputerCount = 0;
  DealLeft = layout::DealStartLeft;
  Controls.Image33().Hide();
  Controls.Image34().Hide();
  Controls.Image35().Hide();
  Controls.Image36().Hide();
}

}  // namespace pelmo
