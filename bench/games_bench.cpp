// Whole games through the real handlers of the real window (offscreen), and the cost of the
// busiest handlers. The player follows a simple legal plan: attack with the first card that may
// go, add while it can, and beat with the first card that beats, else take the table.
#include <QApplication>

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>
#include <random>

#include "dialogs.h"
#include "form1.h"
#include "system.h"

#include "deal.h"
#include "gamestate.h"
#include "rules.h"
#include "startup.h"

namespace {

using namespace pelmo;
using window::TForm1;

// A window as after start-up, with the rules declined and the standard card values.
class Table {
 public:
  Table() {
    ResetGameState();
    form_ = std::make_unique<TForm1>();
    BindPictures();
    for (int k = 1; k <= DeckSize; ++k) {
      Deck[k].Value = 7 + (k - 1) % 8;
      Deck[k].Suit = std::array{"karo", "herz", "kreux", "pik"}[(k - 1) / 8];
    }
    SetInitialValues();
    DisablePlayButtons();
  }
  ~Table() {
    form_.reset();
    ResetGameState();
  }

  // Plays one game from "Start" to its end; returns the number of moves made.
  int PlayGame() {
    form_->Button1->Click();
    int moves = 0;
    while (!GameOver) {
      form_->Button2->Visible() ? Attack() : Defend();
      ++moves;
    }
    return moves;
  }

  TForm1& Form() { return *form_; }

 private:
  // Lays every card that may go, one by one, then ends the attack.
  void Attack() {
    for (int pos = 1; pos <= PlayerCount && ComputerCount > 0;) {
      if (!CanAttackWith(pos)) {
        ++pos;
        continue;
      }
      Throw(pos, *form_->Button2);
      if (TableCount >= 2 && rng_() % 2) break;  // sometimes stop adding
      pos = 1;
    }
    form_->Button5->Click();
  }

  void Defend() {
    for (int pos = 1; pos <= PlayerCount; ++pos) {
      if (CanBeat(pos)) {
        Throw(pos, *form_->Button6);
        return;
      }
    }
    form_->Button7->Click();
  }

  void Throw(int pos, platform::TButton& button) {
    form_->ImageNo(PlayerHand[pos].CardNo)->Click();
    button.Click();
  }

  std::mt19937 rng_{7};
  platform::ScopedDialogResponder responder_{
      [](platform::DialogKind, const std::string&) { return true; }};
  platform::ScopedRandomSource random_{
      [this](int bound) { return static_cast<int>(rng_() % bound); }};
  std::unique_ptr<TForm1> form_;
};

void BM_WholeGames(benchmark::State& state) {
  Table table;
  std::int64_t moves = 0;
  for (auto _ : state) moves += table.PlayGame();
  state.counters["games/s"] =
      benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
  state.counters["moves/game"] =
      static_cast<double>(moves) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_WholeGames)->Unit(benchmark::kMicrosecond);

// "Start": shuffle, deal, trump and the window's controls.
void BM_StartHandler(benchmark::State& state) {
  Table table;
  for (auto _ : state) {
    table.Form().Button1->Click();
    ResetForNewGame();
  }
}
BENCHMARK(BM_StartHandler)->Unit(benchmark::kMicrosecond);

// A card click: select, raise, enable both throw buttons.
void BM_CardClickHandler(benchmark::State& state) {
  Table table;
  table.Form().Button1->Click();
  platform::TImage* card = table.Form().ImageNo(PlayerHand[1].CardNo);
  for (auto _ : state) {
    card->Click();
    card->SetTop(400);
  }
}
BENCHMARK(BM_CardClickHandler);

}  // namespace

int main(int argc, char** argv) {
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  QApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
