// "Start": the shuffle, the deal, the trump symbol, and the reset for another game.
#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>

#include "engine_fixture.h"

namespace pelmo_test {
namespace {

using namespace pelmo;

// Each test sends a known card order through the deal and compares the engine's shared state
// (hands, counts, draw position) with the controls of the window. The talon in order_ fixes every
// position, so expected hands are slices of it. Tests that need special conditions change the
// state before the deal, and those that deal twice call ResetForNewGame in between.
class DealTest : public EngineTest {
 protected:
  // The player's six, the computer's six, and the ace of spades last: spades are trumps.
  std::vector<int> order_ = TalonOf(Cards({"H7", "D8", "C9", "S10", "HB", "DD",  //
                                           "H9", "D7", "C7", "S7", "CK", "HA"}),
                                    Card("SA"));

  // Collects every visible symbol instead of stopping at the first, so comparing with a
  // one-element list also catches one left over from an earlier deal.
  std::vector<int> VisibleTrumpSymbols() {
    std::vector<int> shown;
    for (int s = 0; s < 4; ++s) {
      if (window_.Image(FirstTrumpSymbol + s).visible) shown.push_back(FirstTrumpSymbol + s);
    }
    return shown;
  }
};

TEST_F(DealTest, DealsSixEachFromTheTalonAndShowsTheTrump) {
  Deal(order_);
  // Order is used from index 1, so its slot 0 is left out of the comparison.
  EXPECT_EQ(std::vector<int>(Order.begin() + 1, Order.end()), order_);
  EXPECT_EQ(Numbers(PlayerHand, PlayerCount), std::vector<int>(order_.begin(), order_.begin() + 6));
  EXPECT_EQ(Numbers(ComputerHand, ComputerCount),
            std::vector<int>(order_.begin() + 6, order_.begin() + 12));
  EXPECT_EQ(DrawPos, 12);
  // DealLeft starts at 100 and moves 75 per player card: 100 + 6 * 75 = 550, the left edge of the
  // sixth card.
  EXPECT_EQ(DealLeft, 550);
  EXPECT_EQ(TrumpSuit, "pik");
  for (int i = 1; i <= 6; ++i) {
    const ui::Image* face = PlayerHand[i].Image;
    EXPECT_TRUE(face->Visible());
    EXPECT_EQ(face->Left(), 100 + 75 * i);
    EXPECT_EQ(face->Top(), 400);
    EXPECT_FALSE(ComputerHand[i].Image->Visible());
  }
  EXPECT_EQ(VisibleBacks(), 6);
  EXPECT_EQ(VisibleTrumpSymbols(), std::vector<int>{36});
  EXPECT_TRUE(window_.Image(70).visible);
  EXPECT_EQ(Label(1).caption, "12/32");
  EXPECT_EQ(Label(3).caption, "Jij bent aan de beurt!");
  EXPECT_FALSE(Button(1).enabled);
  EXPECT_TRUE(Button(2).visible && Button(5).visible);
  EXPECT_FALSE(Button(6).visible || Button(7).visible);
  for (int b : {2, 5, 6, 7}) EXPECT_FALSE(Button(b).enabled) << "Button" << b;
  EXPECT_FALSE(GameOver);
}

TEST_F(DealTest, EveryShuffleIsAPermutation) {
  for (int game = 0; game < 50; ++game) {
    Shuffle();
    // Once sorted, the numbers equal 1..32 only if none is missing or doubled.
    std::vector<int> sorted(Order.begin() + 1, Order.end());
    std::sort(sorted.begin(), sorted.end());
    std::vector<int> expected(DeckSize);
    std::iota(expected.begin(), expected.end(), 1);
    ASSERT_EQ(sorted, expected);
  }
}

TEST_F(DealTest, ATrumpSuitWithoutItsExactNameShowsNoSymbolButStillRules) {
  for (const char* suit : {"Karo", "karo "}) {
    // The ace of spades lies last in order_, so its altered suit text is what becomes TrumpSuit.
    Deck[Card("SA")].Suit = suit;
    Deal(order_);
    EXPECT_EQ(TrumpSuit, suit);
    EXPECT_TRUE(VisibleTrumpSymbols().empty()) << suit;
    ResetForNewGame();
    Button(1).enabled = true;
  }
}

TEST_F(DealTest, AfterAFailedStartUpTheHandLiesOneHundredPixelsFurtherLeft) {
  // From 0 the six cards run from 75 to 450, instead of 175 to 550.
  DealLeft = 0;
  Deal(order_);
  EXPECT_EQ(PlayerHand[1].Image->Left(), 75);
  EXPECT_EQ(PlayerHand[6].Image->Left(), 450);
}

TEST_F(DealTest, ResetForNewGameReturnsToBeforeTheDeal) {
  Deal(order_);
  // Set by hand because the deal has cleared it; otherwise the check below could not tell whether
  // the reset leaves it alone.
  GameOver = true;
  ResetForNewGame();
  EXPECT_TRUE(Button(1).enabled);
  for (int b : {2, 5, 6, 7}) EXPECT_FALSE(Button(b).enabled) << "Button" << b;
  EXPECT_EQ(DrawPos, 0);
  EXPECT_EQ(PlayerCount, 0);
  EXPECT_EQ(ComputerCount, 0);
  EXPECT_EQ(DealLeft, 100);
  EXPECT_TRUE(GameOver) << "only the deal clears it";
  EXPECT_EQ(Label(1).caption, "12/32") << "the counter keeps its text";
  EXPECT_EQ(TrumpSuit, "pik");
}

TEST_F(DealTest, EachTrumpShowsItsOwnSymbolUntilTheResetHidesIt) {
  // Same suit order as SuitNames, since s picks both the ace and the expected symbol.
  const char* trumpCards[] = {"DA", "HA", "CA", "SA"};
  for (int s = 0; s < 4; ++s) {
    SCOPED_TRACE(SuitNames[s]);
    // Only the player's six are given, so the computer gets the lowest remaining numbers: 1, 3, 4,
    // 5, 7 and 10 when the ace of diamonds (8) is the trump card.
    Deal(TalonOf(Cards({"H7", "D8", "C9", "S10", "HB", "DD"}), Card(trumpCards[s])));
    EXPECT_EQ(VisibleTrumpSymbols(), std::vector<int>{FirstTrumpSymbol + s});
    GameOver = true;
    ResetForNewGame();
    EXPECT_TRUE(VisibleTrumpSymbols().empty());
  }
}

}  // namespace
}  // namespace pelmo_test
