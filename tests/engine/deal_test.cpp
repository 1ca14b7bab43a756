// "Start": the shuffle, the deal, the trump symbol, and the reset for another game.
#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>

#include "deal_helpers.h"
#include "game_fixture.h"

namespace pelmo_test {
namespace {

class DealTest : public GameTest {
 protected:
  std::vector<int> order_ = TalonOf(Cards({"H7", "D8", "C9", "S10", "HB", "DD",  // player
                                           "H9", "D7", "C7", "S7", "CK", "HA"}),
                                    Card("SA"));
};

TEST_F(DealTest, DealsSixEachFromTheTalonAndShowsTheTrump) {
  DealTalon(order_);
  EXPECT_EQ(std::vector<int>(Order.begin() + 1, Order.end()), order_);
  EXPECT_EQ(Numbers(PlayerHand, PlayerCount), std::vector<int>(order_.begin(), order_.begin() + 6));
  EXPECT_EQ(Numbers(ComputerHand, ComputerCount),
            std::vector<int>(order_.begin() + 6, order_.begin() + 12));
  EXPECT_EQ(DrawPos, 12);
  EXPECT_EQ(DealLeft, 550);
  EXPECT_EQ(TrumpSuit, "pik");
  for (int i = 1; i <= 6; ++i) {
    const platform::TImage* face = PlayerHand[i].Image;
    EXPECT_TRUE(face->Visible());
    EXPECT_EQ(face->Left(), 100 + 75 * i);
    EXPECT_EQ(face->Top(), 400);
    EXPECT_FALSE(ComputerHand[i].Image->Visible());
  }
  EXPECT_EQ(VisibleBacks(), 6);
  EXPECT_TRUE(form_->Image36->Visible());
  EXPECT_FALSE(form_->Image33->Visible() || form_->Image34->Visible() || form_->Image35->Visible());
  EXPECT_TRUE(form_->Image70->Visible());
  EXPECT_EQ(form_->Label1->Caption(), "12/32");
  EXPECT_EQ(form_->Label3->Caption(), "Jij bent aan de beurt!");
  EXPECT_FALSE(form_->Button1->Enabled());
  EXPECT_TRUE(form_->Button2->Visible() && form_->Button5->Visible());
  EXPECT_FALSE(form_->Button6->Visible() || form_->Button7->Visible());
  for (auto* button : {form_->Button2, form_->Button5, form_->Button6, form_->Button7}) {
    EXPECT_FALSE(button->Enabled()) << button->Name();
  }
  EXPECT_FALSE(GameOver);
}

TEST_F(DealTest, EveryShuffleIsAPermutation) {
  for (int game = 0; game < 50; ++game) {
    Shuffle();
    std::vector<int> sorted(Order.begin() + 1, Order.end());
    std::sort(sorted.begin(), sorted.end());
    std::vector<int> expected(DeckSize);
    std::iota(expected.begin(), expected.end(), 1);
    ASSERT_EQ(sorted, expected);
  }
}

TEST_F(DealTest, ATrumpSuitWithoutItsExactNameShowsNoSymbolButStillRules) {
  for (const char* suit : {"Karo", "karo "}) {
    Deck[Card("SA")].Suit = suit;
    DealTalon(order_);
    EXPECT_EQ(TrumpSuit, suit);
    for (auto* symbol : {form_->Image33, form_->Image34, form_->Image35, form_->Image36}) {
      EXPECT_FALSE(symbol->Visible()) << suit;
    }
    ResetForNewGame();
  }
}

TEST_F(DealTest, AfterAFailedStartUpTheHandLiesOneHundredPixelsFurtherLeft) {
  DealLeft = 0;
  DealTalon(order_);
  EXPECT_EQ(PlayerHand[1].Image->Left(), 75);
  EXPECT_EQ(PlayerHand[6].Image->Left(), 450);
}

TEST_F(DealTest, ResetForNewGameReturnsToBeforeTheDeal) {
  DealTalon(order_);
  GameOver = true;
  ResetForNewGame();
  EXPECT_TRUE(form_->Button1->Enabled());
  for (auto* button : {form_->Button2, form_->Button5, form_->Button6, form_->Button7}) {
    EXPECT_FALSE(button->Enabled()) << button->Name();
  }
  EXPECT_EQ(DrawPos, 0);
  EXPECT_EQ(PlayerCount, 0);
  EXPECT_EQ(ComputerCount, 0);
  EXPECT_EQ(DealLeft, 100);
  EXPECT_FALSE(form_->Image36->Visible());
  EXPECT_TRUE(GameOver) << "only the deal clears it";
  EXPECT_EQ(form_->Label1->Caption(), "12/32") << "the counter keeps its text";
  EXPECT_EQ(TrumpSuit, "pik");
}

}  // namespace
}  // namespace pelmo_test
