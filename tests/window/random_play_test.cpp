// Many whole games through the real window with random clicks, keys and answers. After every
// event the state must keep its invariants, every card laid must obey the rules (judged by
// this file's own reading of them, not the engine's), and every game must come to an end.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <memory>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "cards.h"
#include "random_player.h"
#include "scratch_directory.h"
#include "state_guard.h"

#include "application.h"
#include "dialogs.h"
#include "form1.h"
#include "system.h"

#include "gamestate.h"

namespace pelmo_test {
namespace {

using namespace pelmo;
using window::TForm1;

// --- The rules, written down apart from the engine ---------------------------------------

bool IsTrumpCard(int card) { return Deck[card].Suit == TrumpSuit; }

// `card` beats `attack`: higher of the same suit, or a trump against a non-trump.
bool Beats(int card, int attack) {
  const Talle& a = Deck[card];
  const Talle& b = Deck[attack];
  if (a.Suit == b.Suit) return a.Value > b.Value;
  return IsTrumpCard(card) && !IsTrumpCard(attack);
}

bool ValueOnTable(int card, const std::vector<int>& table) {
  return std::any_of(table.begin(), table.end(),
                     [&](int t) { return Deck[t].Value == Deck[card].Value; });
}

// The cards the computer may beat `attack` with: higher ones of its suit, else (against a
// non-trump) every trump.
std::vector<int> DefenceCandidates(const std::vector<int>& hand, int attack) {
  std::vector<int> suited, trumps;
  for (int c : hand) {
    if (Deck[c].Suit == Deck[attack].Suit && Deck[c].Value > Deck[attack].Value) {
      suited.push_back(c);
    }
    if (IsTrumpCard(c)) trumps.push_back(c);
  }
  if (!suited.empty() || IsTrumpCard(attack)) return suited;
  return trumps;
}

int LowestValue(const std::vector<int>& cards) {
  int lowest = Deck[cards.front()].Value;
  for (int c : cards) lowest = std::min(lowest, Deck[c].Value);
  return lowest;
}

// --- What the window and the state show, before and after an event -----------------------

struct Snapshot {
  std::vector<int> table, player, computer;
  bool attacking = false;  // the attack pair is shown
  bool defending = false;  // the defence pair is shown
  bool defenceHolds = false;
  int drawPos = 0;

  static Snapshot Take(const TForm1& form) {
    Snapshot s;
    s.table = Numbers(TableCards, TableCount);
    s.player = Numbers(PlayerHand, PlayerCount);
    s.computer = Numbers(ComputerHand, ComputerCount);
    s.attacking = form.Button2->Visible() && !form.Button1->Enabled();
    s.defending = form.Button6->Visible() && !form.Button1->Enabled();
    s.defenceHolds = DefenceHolds;
    s.drawPos = DrawPos;
    return s;
  }
  bool Holds(const std::vector<int>& cards, int card) const {
    return std::find(cards.begin(), cards.end(), card) != cards.end();
  }
};

std::string Show(const std::vector<int>& cards) {
  std::ostringstream out;
  for (int c : cards) out << ' ' << c;
  return out.str();
}

class RuleOracle {
 public:
  // Judges the cards laid by one event; the bout's broken defence carries over between events.
  testing::AssertionResult Judge(const Snapshot& before, const Snapshot& after) {
    const bool sameBout = before.drawPos == after.drawPos &&
                          after.table.size() >= before.table.size() &&
                          std::equal(before.table.begin(), before.table.end(), after.table.begin());
    if (!sameBout) {
      defenceBroken_ = false;
      return JudgeLead(before, after);
    }
    for (std::size_t p = before.table.size(); p < after.table.size(); ++p) {
      const std::vector<int> under(after.table.begin(), after.table.begin() + p);
      const int card = after.table[p];
      auto verdict = before.attacking ? JudgeAttack(before, after, under, card, p)
                                      : JudgeDefence(before, under, card);
      if (!verdict)
        return verdict << "\ntable before:" << Show(before.table)
                       << "\nafter:" << Show(after.table);
    }
    return testing::AssertionSuccess();
  }

 private:
  testing::AssertionResult JudgeAttack(const Snapshot& before, const Snapshot& after,
                                       const std::vector<int>& under, int card, std::size_t p) {
    if (before.Holds(before.player, card)) {
      if (!under.empty() && !ValueOnTable(card, under)) {
        return testing::AssertionFailure()
               << "attack card " << card << " has no value on the table";
      }
      // The computer answers while its defence of the bout holds, and only then.
      const bool answered =
          p + 1 < after.table.size() && before.Holds(before.computer, after.table[p + 1]);
      const std::vector<int> candidates = DefenceCandidates(before.computer, card);
      if (!answered && !defenceBroken_ && !candidates.empty()) {
        return testing::AssertionFailure() << "the computer could beat " << card << " but did not";
      }
      if (!answered) defenceBroken_ = true;
      return testing::AssertionSuccess();
    }
    // A card of the computer's, laid on the player's attack card.
    if (defenceBroken_) {
      return testing::AssertionFailure()
             << "the computer answered " << card << " after its defence had failed in this bout";
    }
    if (!Beats(card, under.back())) {
      return testing::AssertionFailure()
             << "the computer's " << card << " does not beat " << under.back();
    }
    if (Deck[card].Value != LowestValue(DefenceCandidates(before.computer, under.back()))) {
      return testing::AssertionFailure()
             << "the computer beat with " << card << ", not its lowest fit";
    }
    return testing::AssertionSuccess();
  }

  testing::AssertionResult JudgeDefence(const Snapshot& before, const std::vector<int>& under,
                                        int card) {
    if (before.Holds(before.player, card)) {
      if (!Beats(card, under.back())) {
        return testing::AssertionFailure()
               << "the player's " << card << " does not beat " << under.back();
      }
      return testing::AssertionSuccess();
    }
    // A throw-in: the first table card whose value the computer holds decides.
    for (int t : under) {
      for (int c : before.computer) {
        if (Deck[c].Value == Deck[t].Value) {
          if (Deck[card].Value == Deck[t].Value) return testing::AssertionSuccess();
          return testing::AssertionFailure()
                 << "threw in " << card << ", not the first match of " << t;
        }
      }
    }
    return testing::AssertionFailure() << "threw in " << card << " with no value on the table";
  }

  // A new bout the computer opens holds its lowest non-trump, or its lowest trump.
  testing::AssertionResult JudgeLead(const Snapshot& before, const Snapshot& after) {
    const bool wasInGame = before.attacking || before.defending;
    if (after.table.size() != 1 || !after.defending || !wasInGame) {
      return testing::AssertionSuccess();
    }
    const int lead = after.table.front();
    std::vector<int> hand = after.computer;
    hand.push_back(lead);
    std::vector<int> plain;
    for (int c : hand) {
      if (!IsTrumpCard(c)) plain.push_back(c);
    }
    const std::vector<int>& candidates = plain.empty() ? hand : plain;
    if (std::find(candidates.begin(), candidates.end(), lead) == candidates.end() ||
        Deck[lead].Value != LowestValue(candidates)) {
      return testing::AssertionFailure() << "the computer led " << lead << " from" << Show(hand);
    }
    return testing::AssertionSuccess();
  }

  bool defenceBroken_ = false;
};

// --- Invariants of the state and the window -----------------------------------------------

testing::AssertionResult EveryCardInOnePlace() {
  std::array<int, CardSlots> seen{};
  const auto count = [&](const CardArray& cards, int n, const char* where) {
    for (int i = 1; i <= n; ++i) {
      const Talle& card = cards[i];
      if (card.CardNo < 1 || card.CardNo > DeckSize) {
        return testing::AssertionFailure() << where << " holds no card at " << i;
      }
      const Talle& dealt = Deck[card.CardNo];
      if (card.Image != dealt.Image || card.Value != dealt.Value || card.Suit != dealt.Suit) {
        return testing::AssertionFailure() << where << " holds a bad record at " << i;
      }
      ++seen[card.CardNo];
    }
    return testing::AssertionSuccess();
  };
  for (int n = DrawPos + 1; n <= DeckSize; ++n) ++seen[Order[n]];
  for (auto result : {count(PlayerHand, PlayerCount, "the player's hand"),
                      count(ComputerHand, ComputerCount, "the computer's hand"),
                      count(TableCards, TableCount, "the table")}) {
    if (!result) return result;
  }
  for (int k = 1; k <= DeckSize; ++k) {
    if (seen[k] > 1) return testing::AssertionFailure() << "card " << k << " is in two places";
  }
  return testing::AssertionSuccess();
}

testing::AssertionResult PicturesMatchTheState(const TForm1& form) {
  for (int j = 0; j < DeckSize; ++j) {
    if (BackImages[j]->Visible() != (j < ComputerCount)) {
      return testing::AssertionFailure()
             << "face-down picture " << j << " against " << ComputerCount << " cards";
    }
  }
  std::array<bool, CardSlots> faceUp{};
  for (int i = 1; i <= PlayerCount; ++i) faceUp[PlayerHand[i].CardNo] = true;
  for (int i = 1; i <= TableCount; ++i) faceUp[TableCards[i].CardNo] = true;
  for (int k = 1; k <= DeckSize; ++k) {
    if (form.ImageNo(k)->Visible() != faceUp[k]) {
      return testing::AssertionFailure()
             << "face picture " << k << " visible: " << form.ImageNo(k)->Visible();
    }
  }
  return testing::AssertionSuccess();
}

// A trump symbol shows exactly while a game is dealt and its suit has one; between games only
// "Start" and "close" can be pressed.
testing::AssertionResult ButtonsAndSymbolsMatchTheGame(const TForm1& form) {
  const bool inGame = !form.Button1->Enabled();
  for (int s = 0; s < 4; ++s) {
    const bool shown = form.ImageNo(FirstTrumpSymbol + s)->Visible();
    if (shown != (inGame && TrumpSuit == SuitNames[s])) {
      return testing::AssertionFailure() << "trump symbol " << SuitNames[s] << " shown: " << shown
                                         << " with trump '" << TrumpSuit << "'";
    }
  }
  if (inGame) return testing::AssertionSuccess();
  for (platform::TButton* b : {form.Button2, form.Button5, form.Button6, form.Button7}) {
    if (b->Enabled())
      return testing::AssertionFailure() << b->Name() << " is enabled between games";
  }
  return testing::AssertionSuccess();
}

// The card cursor is on a face-up card of the hand or on none, and only its card is framed.
testing::AssertionResult CursorOnTheHand(const TForm1& form) {
  const int card = form.Cursor().Card();
  const std::vector<int> hand = Numbers(PlayerHand, PlayerCount);
  if (card != 0 &&
      (std::find(hand.begin(), hand.end(), card) == hand.end() || !form.ImageNo(card)->Visible())) {
    return testing::AssertionFailure() << "the cursor is on card " << card << ", not in the hand";
  }
  const platform::TControl* framed = form.Marked();
  if (framed && framed != form.ImageNo(card)) {
    return testing::AssertionFailure() << "the frame is on " << framed->Name();
  }
  return testing::AssertionSuccess();
}

// --- The run --------------------------------------------------------------------------------

// The card files a run starts with.
struct CardFiles {
  const char* name;
  std::string values;
  std::string suits;
};
void PrintTo(const CardFiles& c, std::ostream* os) { *os << c.name; }

std::string Lines(const std::vector<std::string>& suits) {
  std::string text;
  for (const std::string& suit : suits) {
    for (int i = 0; i < 8; ++i) text += suit + "\n";
  }
  return text;
}

const CardFiles Delivered{"Delivered",
                          "7 8 9 10 11 12 13 14\n7 8 9 10 11 12 13 14\n"
                          "7 8 9 10 11 12 13 14\n7 8 9 10 11 12 13 14\n",
                          Lines({"karo", "herz", "kreux", "pik"})};
// Equal values within a suit, and a suit that has no symbol: ties and equal cards happen.
const CardFiles Odd{"RepeatedValuesAndASuitWithoutSymbol",
                    "7 7 9 10 10 12 13 13  7 7 9 10 10 12 13 13\n"
                    "7 7 9 10 10 12 13 13  7 7 9 10 10 12 13 13\n",
                    Lines({"karo", "herz", "Kreux", "pik"})};

class RandomPlayTest : public testing::TestWithParam<CardFiles> {
 protected:
  RandomPlayTest() {
    WriteFile("werte.txt", GetParam().values);
    WriteFile("sorten.txt", GetParam().suits);
  }

  // A new run of the program: the window is made and started up.
  void OpenWindow() {
    form_.reset();
    guard_ = std::make_unique<GameStateGuard>();
    form_ = std::make_unique<TForm1>();
    platform::RunHandler([this] { return form_->FormCreate(); });
  }

  bool Answer(platform::DialogKind kind, const std::string& text) {
    if (kind == platform::DialogKind::Message) {
      // The computer's empty hand is tested first: both empty is a loss.
      const char* expected = ComputerCount == 0 ? "Je hebt verloren!" : "Je hebt gewonnen!";
      if (text != expected || (ComputerCount != 0 && PlayerCount != 0))
        wrongResults_.push_back(text);
    }
    if (kind != platform::DialogKind::Question) return true;
    return text == "Wil jij nog een keer spelen?" ? Pick(10) != 0 : Pick(4) == 0;
  }
  int Pick(int bound) { return std::uniform_int_distribution<int>(0, bound - 1)(rng_); }

  ScratchDirectory folder_;
  std::mt19937 rng_{20261216};
  std::unique_ptr<RandomPlayer> player_;
  std::vector<std::string> wrongResults_;
  platform::ScopedDialogResponder responder_{
      [this](platform::DialogKind kind, const std::string& text) { return Answer(kind, text); }};
  platform::ScopedRandomSource random_{[this](int bound) { return Pick(bound); }};
  std::unique_ptr<GameStateGuard> guard_;
  std::unique_ptr<TForm1> form_;
};

TEST_P(RandomPlayTest, GamesKeepTheRulesAndTheirInvariantsAndAlwaysEnd) {
  constexpr int Games = 300, MaxSessions = 1000, MaxEventsPerGame = 20000;
  int games = 0;
  for (int session = 0; session < MaxSessions && games < Games; ++session) {
    OpenWindow();
    player_ = std::make_unique<RandomPlayer>(*form_, rng_, true);
    RuleOracle oracle;
    int events = 0;
    while (!form_->Closed()) {
      const bool wasOver = GameOver;
      const Snapshot before = Snapshot::Take(*form_);
      const std::string event = player_->Act();
      ++events;
      if (form_->Closed()) break;  // the program ends; its state is no longer shown
      const Snapshot after = Snapshot::Take(*form_);
      ASSERT_TRUE(wrongResults_.empty()) << wrongResults_.front() << "\n" << DumpState();
      ASSERT_TRUE(oracle.Judge(before, after)) << event << "\n" << DumpState();
      ASSERT_TRUE(EveryCardInOnePlace()) << event << "\n" << DumpState();
      ASSERT_TRUE(PicturesMatchTheState(*form_)) << event << "\n" << DumpState();
      ASSERT_TRUE(ButtonsAndSymbolsMatchTheGame(*form_)) << event << "\n" << DumpState();
      ASSERT_TRUE(CursorOnTheHand(*form_)) << event << "\n" << DumpState();
      ASSERT_LE(PlayerCount + ComputerCount + TableCount, DrawPos) << DumpState();
      if (!wasOver && GameOver) {
        ++games;
        events = 0;
      }
      ASSERT_LT(events, MaxEventsPerGame) << "a game that does not end\n" << DumpState();
    }
  }
  EXPECT_GE(games, Games);
}

INSTANTIATE_TEST_SUITE_P(CardFiles, RandomPlayTest, testing::Values(Delivered, Odd),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace pelmo_test
