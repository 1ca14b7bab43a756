// The attack and beating checks, as tables of hands and tables.
#include <gtest/gtest.h>

#include "engine_fixture.h"

#include "rules.h"

namespace pelmo_test {
namespace {

using namespace pelmo;

// Checks the two rule questions, whether a card beats the newest table card and whether it may be
// added to an attack, by setting the trump, a hand and a table directly without dealing. BeatCase
// rows feed CanBeatTest, which asks about a one-card hand against a one-card table. The remaining
// tests cover longer tables, odd suit texts, missing cards and the attack rule. The trump must be
// set before each question, since the answer can depend on it.
struct BeatCase {
  const char* name;
  const char* trump;
  const char* player;
  const char* last;
  bool beats;
};
// Makes GoogleTest show the row's name when a case fails.
void PrintTo(const BeatCase& c, std::ostream* os) { *os << c.name; }

class CanBeatTest : public EngineTest, public testing::WithParamInterface<BeatCase> {};

TEST_P(CanBeatTest, DecidesAgainstTheLastTableCard) {
  const BeatCase& c = GetParam();
  TrumpSuit = c.trump;
  // The only card in the hand, so it stands at position 1.
  GivePlayer({c.player});
  LayOnTable({c.last});
  EXPECT_EQ(CanBeat(1), c.beats) << DumpState();
}

// Values run from 7 to 14, so S7 on HA is 7 against 14 and wins only as a trump. The equal case
// puts H8 on both sides because a suit has just one card of each value.
INSTANTIATE_TEST_SUITE_P(DecisionTable, CanBeatTest,
                         testing::Values(BeatCase{"HigherOfSameSuit", "pik", "H10", "H8", true},
                                         BeatCase{"EqualOfSameSuit", "pik", "H8", "H8", false},
                                         BeatCase{"LowerOfSameSuit", "pik", "H7", "H8", false},
                                         BeatCase{"OtherSuit", "pik", "DA", "H8", false},
                                         BeatCase{"LowestTrumpOnHighestCard", "pik", "S7", "HA",
                                                  true},
                                         BeatCase{"NonTrumpOnTrump", "pik", "HA", "S7", false},
                                         BeatCase{"HigherTrumpOnTrump", "pik", "S8", "S7", true},
                                         BeatCase{"LowerTrumpOnTrump", "pik", "S7", "S8", false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(EngineTest, CanBeatOnlyTestsTheNewestTableCard) {
  TrumpSuit = "pik";
  // D9 has value 9: enough for the 8 laid last, but not for the king (13) or the ace (14) before
  // it.
  GivePlayer({"D9"});
  LayOnTable({"DK", "DA", "D8"});  // D9 beats the newest attack card, not the king
  EXPECT_TRUE(CanBeat(1));
}

TEST_F(EngineTest, SuitsDifferingInCaseOrBlanksAreDifferent) {
  TrumpSuit = "pik";
  GivePlayer({"H10", "S7"});
  // By value H10 would beat H8, 10 to 8, so only the altered suit text can make the answer false.
  Deck[Card("H8")].Suit = "Herz";
  LayOnTable({"H8"});
  EXPECT_FALSE(CanBeat(1)) << "herz and Herz are two suits";
  // Position 2 is S7, which would win as a trump; with the blank its suit matches neither the
  // trump nor the table card.
  PlayerHand[2].Suit = "pik ";
  EXPECT_FALSE(CanBeat(2)) << "a trailing blank is no trump";
}

TEST_F(EngineTest, PositionZeroAndAnEmptyTableAnswerFalse) {
  TrumpSuit = "pik";
  // The highest trump, so a false answer cannot come from the card being too weak.
  GivePlayer({"SA"});
  EXPECT_FALSE(CanBeat(1)) << "nothing on the table to beat";
  // Hand positions start at 1; SelectedPos is 0 when no card is selected.
  EXPECT_FALSE(CanBeat(0));
  EXPECT_FALSE(CanAttackWith(0));
}

TEST_F(EngineTest, AnyCardOpensABout) {
  TrumpSuit = "pik";
  // A trump, an ace and a middle card: with an empty table neither suit nor value matters.
  GivePlayer({"S7", "HA", "D9"});
  for (int pos = 1; pos <= PlayerCount; ++pos) EXPECT_TRUE(CanAttackWith(pos)) << pos;
}

TEST_F(EngineTest, AddedCardsNeedAValueOnTheTableOfAnySuit) {
  TrumpSuit = "pik";
  LayOnTable({"H8", "HD"});  // an attack card and the queen that beat it
  // The table holds the values 8 and 12. C8 and SD match one of them, while H9 (9) and DK (13)
  // match none.
  GivePlayer({"C8", "SD", "H9", "DK"});
  EXPECT_TRUE(CanAttackWith(1)) << "value of the attack card, other suit";
  EXPECT_TRUE(CanAttackWith(2)) << "value of the beating card only, a trump";
  EXPECT_FALSE(CanAttackWith(3)) << "same suit, value not on the table";
  EXPECT_FALSE(CanAttackWith(4));
}

}  // namespace
}  // namespace pelmo_test
