// The player's moves through the real handlers, and the turn flow between the attack and the
// defence buttons. One pinned talon: the player holds H7 D8 C9 S10 HB DD, the computer
// H9 D7 C7 S7 CK HA, spades are trumps, and the talon then runs D9 D10 DB DK DA H8 H10 HD ...
#include <QApplication>
#include <QKeyEvent>

#include <gtest/gtest.h>

#include "deal_helpers.h"
#include "game_fixture.h"

namespace pelmo_test {
namespace {

class TurnFlowTest : public GameTest {
 protected:
  void SetUp() override {
    GameTest::SetUp();
    DealTalon(TalonOf(Cards({"H7", "D8", "C9", "S10", "HB", "DD",  //
                             "H9", "D7", "C7", "S7", "CK", "HA"}),
                      Card("SA")));
  }

  platform::TImage* Face(std::string_view name) { return Deck[Card(name)].Image; }
  void Select(std::string_view name) { Face(name)->Click(); }
  void Escape(Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    QKeyEvent press(QEvent::KeyPress, Qt::Key_Escape, modifiers);
    QApplication::sendEvent(form_.get(), &press);
  }
  bool AttackPairShown() const {
    return form_->Button2->Visible() && form_->Button5->Visible() && !form_->Button6->Visible() &&
           !form_->Button7->Visible();
  }
  bool DefencePairShown() const {
    return !form_->Button2->Visible() && !form_->Button5->Visible() && form_->Button6->Visible() &&
           form_->Button7->Visible();
  }
  // Attacks with H7 (beaten by H9) and C9 (beaten by CK), then ends the attack.
  void WinFirstAttack() {
    Select("H7");
    form_->Button2->Click();
    Select("C9");
    form_->Button2->Click();
    form_->Button5->Click();
  }
};

TEST_F(TurnFlowTest, ClickingACardRaisesItAndEnablesBothThrowButtons) {
  Select("D8");
  Select("D8");
  Select("D8");
  EXPECT_EQ(Face("D8")->Top(), 340);
  EXPECT_EQ(SelectedCardNo, Card("D8"));
  EXPECT_TRUE(form_->Button2->Enabled());
  EXPECT_TRUE(form_->Button6->Enabled()) << "the hidden throw button too";
  form_->Button2->Click();  // an eight opens the bout
  EXPECT_EQ(Face("D8")->Top(), 200);
}

TEST_F(TurnFlowTest, AttackBeatenByTheComputerThenAddedTo) {
  Select("HB");  // raised but not played: drops back at the end of the bout
  Select("H7");
  form_->Button2->Click();
  EXPECT_EQ(Face("H7")->Top(), 200);
  EXPECT_EQ(Face("H7")->Left(), 0);
  EXPECT_EQ(Numbers(TableCards, TableCount), Cards({"H7", "H9"}));
  EXPECT_EQ(Face("H9")->Top(), 180);
  EXPECT_EQ(Face("H9")->Left(), 30);
  EXPECT_TRUE(Face("H9")->Visible());
  EXPECT_EQ(Numbers(PlayerHand, PlayerCount), Cards({"DD", "D8", "C9", "S10", "HB"}));
  EXPECT_EQ(VisibleBacks(), 5);
  EXPECT_FALSE(form_->Button2->Enabled()) << "a throw button is disabled by its own press";
  EXPECT_TRUE(form_->Button5->Enabled());
  EXPECT_EQ(SelectedPos, 0);

  Select("D8");  // no eight on the table: refused, drops back into the row
  form_->Button2->Click();
  EXPECT_EQ(Face("D8")->Top(), 400);
  EXPECT_EQ(TableCount, 2);

  Select("C9");  // the computer's nine opens the way
  form_->Button2->Click();
  EXPECT_EQ(Face("C9")->Left(), 120);
  EXPECT_EQ(Numbers(TableCards, TableCount), Cards({"H7", "H9", "C9", "CK"}));
  EXPECT_TRUE(DefenceHolds);
}

TEST_F(TurnFlowTest, EndingABeatenAttackDiscardsRefillsAndLetsTheComputerLead) {
  WinFirstAttack();
  for (const char* gone : {"H7", "H9", "C9", "CK"}) EXPECT_FALSE(Face(gone)->Visible()) << gone;
  // The computer draws D9 D10 first, then the player DB DK.
  EXPECT_EQ(DrawPos, 16);
  EXPECT_EQ(form_->Label1->Caption(), "16/32");
  EXPECT_EQ(Numbers(PlayerHand, PlayerCount), Cards({"DD", "D8", "HB", "S10", "DB", "DK"}));
  for (int i = 1; i <= PlayerCount; ++i) {
    EXPECT_EQ(PlayerHand[i].Image->Left(), 75 * i);
    EXPECT_EQ(PlayerHand[i].Image->Top(), 400);
  }
  // Lowest non-trump, the lower position on a tie of sevens: D7 before C7; S7 is a trump.
  EXPECT_EQ(Numbers(TableCards, TableCount), Cards({"D7"}));
  EXPECT_EQ(Face("D7")->Left(), 10);
  EXPECT_EQ(Face("D7")->Top(), 200);
  EXPECT_EQ(Numbers(ComputerHand, ComputerCount), Cards({"HA", "D10", "C7", "S7", "D9"}));
  EXPECT_EQ(VisibleBacks(), 5);
  EXPECT_TRUE(DefencePairShown());
  EXPECT_FALSE(form_->Button6->Enabled());
  EXPECT_TRUE(form_->Button7->Enabled());
  EXPECT_EQ(form_->Label3->Caption(), "Tegenspeler is aan de beurt!");
}

TEST_F(TurnFlowTest, DefendingAgainstThrowInsThenTakingTheTable) {
  WinFirstAttack();
  Escape();  // no card selected: the defence throw is disabled
  EXPECT_EQ(TableCount, 1);

  Select("D8");
  Escape(Qt::ShiftModifier);
  EXPECT_EQ(TableCount, 1) << "Shift+Escape does nothing";
  Escape();  // presses the defence "werpen"
  EXPECT_EQ(Face("D8")->Top(), 220);
  EXPECT_EQ(Face("D8")->Left(), 40);
  // The first table card's value (7) is matched first: C7 comes in.
  EXPECT_TRUE(ComputerThrewIn);
  EXPECT_EQ(Numbers(TableCards, TableCount), Cards({"D7", "D8", "C7"}));
  EXPECT_EQ(Face("C7")->Left(), 120);

  Select("S10");  // a trump beats the club, and the trump S7 is thrown in after it
  form_->Button6->Click();
  EXPECT_EQ(Numbers(TableCards, TableCount), Cards({"D7", "D8", "C7", "S10", "S7"}));
  EXPECT_EQ(Face("S7")->Left(), 240);

  Select("DD");  // no trump left to beat S7: refused, and the card stays raised
  form_->Button6->Click();
  EXPECT_EQ(Face("DD")->Top(), 380);
  EXPECT_FALSE(form_->Button6->Enabled());
  EXPECT_EQ(TableCount, 5);

  form_->Button7->Click();
  EXPECT_EQ(Numbers(PlayerHand, PlayerCount),
            Cards({"DD", "DK", "HB", "DB", "D7", "D8", "C7", "S10", "S7"}));
  EXPECT_EQ(Face("S7")->Left(), 675);
  EXPECT_EQ(Face("DD")->Top(), 400);
  EXPECT_EQ(DrawPos, 19) << "the computer draws three; the player holds more than six";
  EXPECT_EQ(Numbers(TableCards, TableCount), Cards({"H8"})) << "the computer leads again";
  EXPECT_TRUE(DefencePairShown());
  EXPECT_TRUE(form_->Button7->Enabled());
  EXPECT_EQ(form_->Label3->Caption(), "Tegenspeler is aan de beurt!");
}

TEST_F(TurnFlowTest, ASuccessfulDefenceHandsTheAttackToThePlayer) {
  WinFirstAttack();
  Select("D8");
  Escape();  // C7 comes in
  Select("S10");
  Escape();                 // S7 comes in
  form_->Button7->Click();  // the computer leads H8
  Select("HB");
  form_->Button6->Click();  // nothing of 8 or 11 to throw in

  EXPECT_FALSE(ComputerThrewIn);
  EXPECT_FALSE(Face("H8")->Visible());
  EXPECT_FALSE(Face("HB")->Visible());
  EXPECT_EQ(DrawPos, 20);
  EXPECT_TRUE(AttackPairShown());
  EXPECT_FALSE(form_->Button2->Enabled());
  EXPECT_FALSE(form_->Button5->Enabled());
  EXPECT_EQ(form_->Label3->Caption(), "Jij bent aan de beurt");
  EXPECT_TRUE(DefenceHolds);
}

TEST_F(TurnFlowTest, AnUnbeatenAttackIsTakenByTheComputer) {
  Select("S10");  // the computer holds no higher trump
  form_->Button2->Click();
  EXPECT_FALSE(DefenceHolds);
  EXPECT_EQ(TableCount, 1);
  Select("H7");  // no seven on the table
  form_->Button2->Click();
  EXPECT_EQ(TableCount, 1);

  form_->Button5->Click();
  EXPECT_EQ(ComputerCount, 7);
  EXPECT_EQ(ComputerHand[7].CardNo, Card("S10"));
  EXPECT_FALSE(Face("S10")->Visible());
  EXPECT_EQ(VisibleBacks(), 7);
  EXPECT_EQ(DrawPos, 13) << "the computer holds seven and draws nothing";
  EXPECT_EQ(PlayerCount, 6);
  EXPECT_TRUE(AttackPairShown());
  EXPECT_FALSE(form_->Button5->Enabled());
  EXPECT_TRUE(DefenceHolds);
  EXPECT_EQ(form_->Label3->Caption(), "Jij bent aan de beurt!");
}

TEST_F(TurnFlowTest, ATableCardIsNoSelectionForAThrow) {
  Select("H7");
  form_->Button2->Click();
  Select("H9");  // the computer's card on the table
  EXPECT_EQ(Face("H9")->Top(), 160);
  form_->Button2->Click();
  EXPECT_EQ(TableCount, 2);
  EXPECT_EQ(Face("H9")->Top(), 160) << "nothing moves";
}

TEST_F(TurnFlowTest, FurtherAttacksAreRefusedOnceTheComputerHoldsNoCard) {
  // The computer is left with one card, H8, which beats H7.
  ComputerCount = 1;
  ComputerHand[1] = DealtCard(Card("H8"));
  for (int j = 1; j < DeckSize; ++j) BackImages[j]->Hide();
  Select("H7");
  form_->Button2->Click();
  EXPECT_EQ(ComputerCount, 0);
  EXPECT_FALSE(BackImages[0]->Visible());
  Select("D8");  // an eight is on the table, but nothing is left to beat it with
  form_->Button2->Click();
  EXPECT_EQ(TableCount, 2);
  EXPECT_EQ(Face("D8")->Top(), 400);
  EXPECT_TRUE(form_->Button5->Enabled());
}

class BeforeTheDealTest : public GameTest {};

TEST_F(BeforeTheDealTest, PlayButtonsDoNothingUntilTheFirstDeal) {
  // A failed start-up leaves the four play buttons enabled.
  for (auto* button : {form_->Button2, form_->Button5, form_->Button6, form_->Button7}) {
    button->SetEnabled(true);
  }
  const std::string before = DumpState();
  form_->Button2->Click();
  form_->Button5->Click();
  form_->Button6->Click();
  form_->Button7->Click();
  QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
  QApplication::sendEvent(form_.get(), &escape);
  EXPECT_EQ(DumpState(), before);
  EXPECT_TRUE(shown_.empty());
  for (auto* button : {form_->Button2, form_->Button5, form_->Button6, form_->Button7}) {
    EXPECT_TRUE(button->Enabled()) << button->Name();
  }
}

}  // namespace
}  // namespace pelmo_test
