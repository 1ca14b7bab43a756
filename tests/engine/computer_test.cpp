// The computer's fixed choices when it defends, leads and throws in.
#include <gtest/gtest.h>

#include "engine_fixture.h"

#include "computer.h"

namespace pelmo_test {
namespace {

using namespace pelmo;

struct DefendCase {
  const char* name;
  // In the order of the hand, which decides between cards of equal value. With "pik" as trump the
  // S cards are the trumps.
  std::vector<const char*> hand;
  const char* attack;
  const char* played;  // nullptr: the defence fails
};
void PrintTo(const DefendCase& c, std::ostream* os) { *os << c.name; }

class ComputerDefendTest : public EngineTest, public testing::WithParamInterface<DefendCase> {};

TEST_P(ComputerDefendTest, BeatsWithTheLowestSuitableCard) {
  const DefendCase& c = GetParam();
  TrumpSuit = "pik";
  // Dealt one by one, so that the hand positions follow the case's list.
  for (const char* card : c.hand) GiveComputer({card});
  GivePlayer({c.attack});
  LayOnTable({c.attack});
  // Taken before the move, so that a failed defence can be shown to leave the hand in the same
  // order.
  const std::vector<int> handBefore = Numbers(ComputerHand, ComputerCount);

  ComputerDefend(1);

  // A defence that fails must change nothing: no card leaves the hand, none reaches the table and
  // the visible backs still match the count.
  if (c.played == nullptr) {
    EXPECT_FALSE(DefenceHolds);
    EXPECT_EQ(Numbers(ComputerHand, ComputerCount), handBefore);
    EXPECT_EQ(TableCount, 1);
    EXPECT_EQ(VisibleBacks(), ComputerCount);
    return;
  }
  EXPECT_TRUE(DefenceHolds);
  // Stops the test here if no second card was laid, since the checks below read table position 2.
  ASSERT_EQ(TableCount, 2);
  EXPECT_EQ(TableCards[2].CardNo, Card(c.played)) << DumpState();
  EXPECT_EQ(ComputerCount, static_cast<int>(c.hand.size()) - 1);
  EXPECT_EQ(VisibleBacks(), ComputerCount);
  const ui::Image* face = TableCards[2].Image;
  EXPECT_TRUE(face->Visible());
  // A beating card lies 20 pixels above and 20 to the right of the card it beats, which is at 200
  // and 10, so both can be seen.
  EXPECT_EQ(face->Top(), 180);
  EXPECT_EQ(face->Left(), 30);
}

// A higher card of the attack's suit goes before any trump: against H9 the H10 is played, although
// HK comes first in the hand and S7 would beat too. Without one the lowest trump follows, S8
// before S9. The value must be strictly higher, and an attacking trump falls to a higher trump
// alone, so HA does not help against S8.
INSTANTIATE_TEST_SUITE_P(
    ChoiceTable, ComputerDefendTest,
    testing::Values(
        DefendCase{"LowerOfTwoHigherSuitCardsBeforeATrump", {"HK", "S7", "H10"}, "H9", "H10"},
        DefendCase{"LowestTrumpWhenNoHigherSuitCard", {"H7", "S9", "S8", "DA"}, "HA", "S8"},
        DefendCase{"EqualValueIsNoCandidate", {"H9", "D10"}, "H9", nullptr},
        DefendCase{"NoSuitCardNoTrump", {"DA", "CA"}, "H9", nullptr},
        DefendCase{"HigherTrumpOnTrump", {"SA", "S9", "HA"}, "S8", "S9"},
        DefendCase{"OnlyLowerTrumpsAgainstTrump", {"S7", "HA", "DA"}, "S8", nullptr}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(EngineTest, DefenceTieGoesToTheLowerHandPosition) {
  TrumpSuit = "pik";
  // C8 cannot beat C9, which leaves the two trumps at positions 2 and 3. With equal values the
  // first one found must stay the choice.
  Deck[Card("SK")].Value = Deck[Card("SD")].Value;  // two trumps of one value
  GiveComputer({"C8", "SK", "SD"});
  GivePlayer({"C9"});
  LayOnTable({"C9"});
  ComputerDefend(1);
  EXPECT_EQ(TableCards[2].CardNo, Card("SK"));
}

TEST_F(EngineTest, DefendingCardLeavesTheHandByTheLastCardFillingTheGap) {
  TrumpSuit = "pik";
  GiveComputer({"D7", "H10", "D8", "C9", "CA"});
  GivePlayer({"H9"});
  LayOnTable({"H9"});
  ComputerDefend(1);
  // H10 leaves position 2 and CA, the last card, moves there; the others keep their places. Later
  // choices depend on this order when values are equal.
  EXPECT_EQ(Numbers(ComputerHand, ComputerCount), Cards({"D7", "CA", "D8", "C9"}));
  // BackImages counts from 0 and the hand from 1: with four cards left, backs 0 to 3 show and back
  // 4 is hidden.
  EXPECT_FALSE(BackImages[4]->Visible());
  EXPECT_TRUE(BackImages[3]->Visible());
}

// The card played is also the last one, so there is none to move into its place.
TEST_F(EngineTest, DefendingWithTheOnlyCardEmptiesTheHand) {
  TrumpSuit = "pik";
  GiveComputer({"S7"});
  GivePlayer({"HA"});
  LayOnTable({"HA"});
  ComputerDefend(1);
  EXPECT_EQ(ComputerCount, 0);
  EXPECT_FALSE(BackImages[0]->Visible());
}

struct LeadCase {
  const char* name;
  std::vector<const char*> hand;
  const char* led;  // nullptr: nothing
};
void PrintTo(const LeadCase& c, std::ostream* os) { *os << c.name; }

class ComputerLeadTest : public EngineTest, public testing::WithParamInterface<LeadCase> {};

TEST_P(ComputerLeadTest, LeadsItsLowestNonTrump) {
  const LeadCase& c = GetParam();
  TrumpSuit = "pik";
  for (const char* card : c.hand) GiveComputer({card});
  // Without the reset to an empty table the lead would land at position 4.
  TableCount = 3;  // left over from the bout before: the lead starts a fresh table

  ComputerLead();

  // With an empty hand the old table is still cleared, but no card is laid.
  if (c.led == nullptr) {
    EXPECT_EQ(TableCount, 0);
    return;
  }
  ASSERT_EQ(TableCount, 1);
  EXPECT_EQ(TableCards[1].CardNo, Card(c.led));
  EXPECT_EQ(TableCards[1].Image->Top(), 200);
  EXPECT_EQ(TableCards[1].Image->Left(), 10);
  EXPECT_TRUE(TableCards[1].Image->Visible());
  EXPECT_EQ(VisibleBacks(), ComputerCount);
}

// Trumps are held back whatever their value: HA is led although S7 and S8 are lower. With nothing
// but trumps in the hand the lowest one goes, and among equal values the card nearer the front.
INSTANTIATE_TEST_SUITE_P(
    ChoiceTable, ComputerLeadTest,
    testing::Values(LeadCase{"OnlyTrumpsLeadsLowestTrump", {"SA", "S8", "S9"}, "S8"},
                    LeadCase{"NonTrumpBeforeLowerTrumps", {"S7", "HA", "S8"}, "HA"},
                    LeadCase{"EqualValuesGoToTheLowerPosition", {"C9", "D9", "HA"}, "C9"},
                    LeadCase{"EmptyHandLeadsNothing", {}, nullptr}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(EngineTest, ThrowInTakesTheFirstMatchInTableOrderNotTheLowest) {
  TrumpSuit = "pik";
  LayOnTable({"H9", "HK"});          // lead of value 9, beaten by a king
  GiveComputer({"DK", "C7", "S9"});  // a king at 1, neither at 2, a trump nine at 3
  GivePlayer({"D8"});

  // The table is gone through first and the hand within it: the nine at table position 1 finds S9
  // at hand position 3 before the king at table position 2 is tried, so DK stays. Being a trump
  // does not hold the S9 back.
  ComputerThrowIn();

  EXPECT_TRUE(ComputerThrewIn);
  ASSERT_EQ(TableCount, 3);
  EXPECT_EQ(TableCards[3].CardNo, Card("S9")) << "table position 1 is matched first";
  // The third card starts a new pair, 110 pixels to the right of the first.
  EXPECT_EQ(TableCards[3].Image->Left(), 120);
  EXPECT_EQ(TableCards[3].Image->Top(), 200);
  EXPECT_EQ(Numbers(ComputerHand, ComputerCount), Cards({"DK", "C7"}));
  EXPECT_EQ(VisibleBacks(), 2);
}

TEST_F(EngineTest, NoThrowInWhenThePlayerHasNoCardOrNothingMatches) {
  TrumpSuit = "pik";
  LayOnTable({"H9", "HK"});
  GiveComputer({"D9"});
  // D9 matches the nine on the table, so the player's empty hand is the one thing that prevents
  // the throw-in.
  ComputerThrowIn();
  EXPECT_FALSE(ComputerThrewIn) << "the player beat with the last card";
  EXPECT_EQ(TableCount, 2);

  GivePlayer({"D8"});
  // Swaps the card in place, leaving the count at 1. The player now has a card, so this time it
  // must be the missing match, ten against nine and king, that prevents it.
  ComputerHand[1] = DealtCard(Card("D10"));
  ComputerThrowIn();
  EXPECT_FALSE(ComputerThrewIn) << "no value on the table";
  EXPECT_EQ(ComputerCount, 1);
}

TEST_F(EngineTest, ThrowingInTheLastCardEmptiesTheHand) {
  TrumpSuit = "pik";
  LayOnTable({"H9", "HK"});
  GiveComputer({"D9"});
  GivePlayer({"D8"});
  ComputerThrowIn();
  EXPECT_TRUE(ComputerThrewIn);
  EXPECT_EQ(ComputerCount, 0);
  EXPECT_FALSE(BackImages[0]->Visible());
}

}  // namespace
}  // namespace pelmo_test
