// The player's moves through the handlers, and the turn flow between the attack and the
// defence buttons. One pinned talon: the player holds H7 D8 C9 S10 HB DD, the computer
// H9 D7 C7 S7 CK HA, spades are trumps, and the talon then runs D9 D10 DB DK DA H8 H10 HD ...
#include <gtest/gtest.h>

#include "engine_fixture.h"

#include "endofbout.h"

namespace pelmo_test {
namespace {

using namespace pelmo;

class TurnFlowTest : public EngineTest {
 protected:
  TurnFlowTest() {
    Deal(TalonOf(Cards({"H7", "D8", "C9", "S10", "HB", "DD",  //
                        "H9", "D7", "C7", "S7", "CK", "HA"}),
                 Card("SA")));
  }

  bool AttackPairShown() {
    return Button(2).visible && Button(5).visible && !Button(6).visible && !Button(7).visible;
  }
  bool DefencePairShown() {
    return !Button(2).visible && !Button(5).visible && Button(6).visible && Button(7).visible;
  }
  // Attacks with H7 (beaten by H9) and C9 (beaten by CK), then ends the attack.
  void WinFirstAttack() {
    Select("H7");
    Press(2);
    Select("C9");
    Press(2);
    Press(5);
  }
  // The talon used up and only these cards left in the hands.
  void LastCards(std::initializer_list<std::string_view> player,
                 std::initializer_list<std::string_view> computer) {
    for (int k = 1; k <= DeckSize; ++k) window_.Image(k).visible = false;
    for (int j = 0; j < DeckSize; ++j) Back(j).visible = false;
    PlayerCount = ComputerCount = 0;
    GivePlayer(player);
    GiveComputer(computer);
    SetTalon(32);
  }
};

TEST_F(TurnFlowTest, ClickingACardRaisesItAndEnablesBothThrowButtons) {
  Select("D8");
  Select("D8");
  Select("D8");
  EXPECT_EQ(Face("D8").top, 340);
  EXPECT_EQ(SelectedCardNo, Card("D8"));
  EXPECT_TRUE(Button(2).enabled);
  EXPECT_TRUE(Button(6).enabled) << "the hidden throw button too";
  Press(2);  // an eight opens the bout
  EXPECT_EQ(Face("D8").top, 200);
}

TEST_F(TurnFlowTest, AttackBeatenByTheComputerThenAddedTo) {
  Select("HB");  // raised but not played: drops back at the end of the bout
  Select("H7");
  Press(2);
  EXPECT_EQ(Face("H7").top, 200);
  EXPECT_EQ(Face("H7").left, 0);
  EXPECT_EQ(Numbers(TableCards, TableCount), Cards({"H7", "H9"}));
  EXPECT_EQ(Face("H9").top, 180);
  EXPECT_EQ(Face("H9").left, 30);
  EXPECT_TRUE(Face("H9").visible);
  EXPECT_EQ(Numbers(PlayerHand, PlayerCount), Cards({"DD", "D8", "C9", "S10", "HB"}));
  EXPECT_EQ(VisibleBacks(), 5);
  EXPECT_FALSE(Button(2).enabled) << "a throw button is disabled by its own press";
  EXPECT_TRUE(Button(5).enabled);
  EXPECT_EQ(SelectedPos, 0);

  Select("D8");  // no eight on the table: refused, drops back into the row
  Press(2);
  EXPECT_EQ(Face("D8").top, 400);
  EXPECT_EQ(TableCount, 2);

  Select("C9");  // the computer's nine opens the way
  Press(2);
  EXPECT_EQ(Face("C9").left, 120);
  EXPECT_EQ(Numbers(TableCards, TableCount), Cards({"H7", "H9", "C9", "CK"}));
  EXPECT_TRUE(DefenceHolds);
}

TEST_F(TurnFlowTest, EndingABeatenAttackDiscardsRefillsAndLetsTheComputerLead) {
  WinFirstAttack();
  for (const char* gone : {"H7", "H9", "C9", "CK"}) EXPECT_FALSE(Face(gone).visible) << gone;
  // The computer draws D9 D10 first, then the player DB DK.
  EXPECT_EQ(DrawPos, 16);
  EXPECT_EQ(Label(1).caption, "16/32");
  EXPECT_EQ(Numbers(PlayerHand, PlayerCount), Cards({"DD", "D8", "HB", "S10", "DB", "DK"}));
  for (int i = 1; i <= PlayerCount; ++i) {
    EXPECT_EQ(PlayerHand[i].Image->Left(), 75 * i);
    EXPECT_EQ(PlayerHand[i].Image->Top(), 400);
  }
  // Lowest non-trump, the lower position on a tie of sevens: D7 before C7; S7 is a trump.
  EXPECT_EQ(Numbers(TableCards, TableCount), Cards({"D7"}));
  EXPECT_EQ(Face("D7").left, 10);
  EXPECT_EQ(Face("D7").top, 200);
  EXPECT_EQ(Numbers(ComputerHand, ComputerCount), Cards({"HA", "D10", "C7", "S7", "D9"}));
  EXPECT_EQ(VisibleBacks(), 5);
  EXPECT_TRUE(DefencePairShown());
  EXPECT_FALSE(Button(6).enabled);
  EXPECT_TRUE(Button(7).enabled);
  EXPECT_EQ(Label(3).caption, "Tegenspeler is aan de beurt!");
}

TEST_F(TurnFlowTest, DefendingAgainstThrowInsThenTakingTheTable) {
  WinFirstAttack();
  Press(6);  // no card selected: the defence throw is disabled
  EXPECT_EQ(TableCount, 1);

  Select("D8");
  Press(6);
  EXPECT_EQ(Face("D8").top, 220);
  EXPECT_EQ(Face("D8").left, 40);
  // The first table card's value (7) is matched first: C7 comes in.
  EXPECT_TRUE(ComputerThrewIn);
  EXPECT_EQ(Numbers(TableCards, TableCount), Cards({"D7", "D8", "C7"}));
  EXPECT_EQ(Face("C7").left, 120);

  Select("S10");  // a trump beats the club, and the trump S7 is thrown in after it
  Press(6);
  EXPECT_EQ(Numbers(TableCards, TableCount), Cards({"D7", "D8", "C7", "S10", "S7"}));
  EXPECT_EQ(Face("S7").left, 240);

  Select("DD");  // no trump left to beat S7: refused, and the card stays raised
  Press(6);
  EXPECT_EQ(Face("DD").top, 380);
  EXPECT_FALSE(Button(6).enabled);
  EXPECT_EQ(TableCount, 5);

  Press(7);
  EXPECT_EQ(Numbers(PlayerHand, PlayerCount),
            Cards({"DD", "DK", "HB", "DB", "D7", "D8", "C7", "S10", "S7"}));
  EXPECT_EQ(Face("S7").left, 675);
  EXPECT_EQ(Face("DD").top, 400);
  EXPECT_EQ(DrawPos, 19) << "the computer draws three; the player holds more than six";
  EXPECT_EQ(Numbers(TableCards, TableCount), Cards({"H8"})) << "the computer leads again";
  EXPECT_TRUE(DefencePairShown());
  EXPECT_TRUE(Button(7).enabled);
  EXPECT_EQ(Label(3).caption, "Tegenspeler is aan de beurt!");
}

TEST_F(TurnFlowTest, ASuccessfulDefenceHandsTheAttackToThePlayer) {
  WinFirstAttack();
  Select("D8");
  Press(6);  // C7 comes in
  Select("S10");
  Press(6);  // S7 comes in
  Press(7);  // the computer leads H8
  Select("HB");
  Press(6);  // nothing of 8 or 11 to throw in

  EXPECT_FALSE(ComputerThrewIn);
  EXPECT_FALSE(Face("H8").visible);
  EXPECT_FALSE(Face("HB").visible);
  EXPECT_EQ(DrawPos, 20);
  EXPECT_TRUE(AttackPairShown());
  EXPECT_FALSE(Button(2).enabled);
  EXPECT_FALSE(Button(5).enabled);
  EXPECT_EQ(Label(3).caption, "Jij bent aan de beurt");
  EXPECT_TRUE(DefenceHolds);
}

TEST_F(TurnFlowTest, AnUnbeatenAttackIsTakenByTheComputer) {
  Select("S10");  // the computer holds no higher trump
  Press(2);
  EXPECT_FALSE(DefenceHolds);
  EXPECT_EQ(TableCount, 1);
  Select("H7");  // no seven on the table
  Press(2);
  EXPECT_EQ(TableCount, 1);

  Press(5);
  EXPECT_EQ(ComputerCount, 7);
  EXPECT_EQ(ComputerHand[7].CardNo, Card("S10"));
  EXPECT_FALSE(Face("S10").visible);
  EXPECT_EQ(VisibleBacks(), 7);
  EXPECT_EQ(DrawPos, 13) << "the computer holds seven and draws nothing";
  EXPECT_EQ(PlayerCount, 6);
  EXPECT_TRUE(AttackPairShown());
  EXPECT_FALSE(Button(5).enabled);
  EXPECT_TRUE(DefenceHolds);
  EXPECT_EQ(Label(3).caption, "Jij bent aan de beurt!");
}

TEST_F(EngineTest, OnceTheDefenceHasFailedTheComputerAnswersNoMoreCards) {
  Deal(TalonOf(Cards({"S10", "H10", "D7", "D8", "D9", "C7",  //
                      "HA", "S7", "C8", "C9", "CB", "CD"}),
               Card("SA")));
  Select("S10");  // a trump, and the computer holds only a lower one: the defence fails
  Press(2);
  ASSERT_FALSE(DefenceHolds);
  const std::vector<int> computerHand = Numbers(ComputerHand, ComputerCount);
  Select("H10");  // a ten is on the table; the computer's ace would beat it, but stays put
  Press(2);
  EXPECT_EQ(Numbers(TableCards, TableCount), Cards({"S10", "H10"}));
  EXPECT_EQ(Face("H10").left, 60);
  EXPECT_EQ(Numbers(ComputerHand, ComputerCount), computerHand);
  EXPECT_FALSE(DefenceHolds);
}

TEST_F(TurnFlowTest, ATableCardIsNoSelectionForAThrow) {
  Select("H7");
  Press(2);
  Select("H9");  // the computer's card on the table
  EXPECT_EQ(Face("H9").top, 160);
  Press(2);
  EXPECT_EQ(TableCount, 2);
  EXPECT_EQ(Face("H9").top, 160) << "nothing moves";
}

TEST_F(TurnFlowTest, FurtherAttacksAreRefusedOnceTheComputerHoldsNoCard) {
  // The computer is left with one card, H8, which beats H7.
  ComputerCount = 1;
  ComputerHand[1] = DealtCard(Card("H8"));
  for (int j = 1; j < DeckSize; ++j) Back(j).visible = false;
  Select("H7");
  Press(2);
  EXPECT_EQ(ComputerCount, 0);
  EXPECT_FALSE(Back(0).visible);
  Select("D8");  // an eight is on the table, but nothing is left to beat it with
  Press(2);
  EXPECT_EQ(TableCount, 2);
  EXPECT_EQ(Face("D8").top, 400);
  EXPECT_TRUE(Button(5).enabled);
}

TEST_F(TurnFlowTest, ADefenceThatDecidesTheGameStillWritesTheStatusLine) {
  LastCards({"HA"}, {"C7"});
  LayOnTable({"H9"});  // the computer's lead
  ToggleButtonSets();
  Select("HA");
  Press(6);  // beaten with the last card: nothing is thrown in, and the player has won
  EXPECT_TRUE(GameOver);
  EXPECT_EQ(shown_,
            (std::vector<std::string>{"Je hebt gewonnen!", "Wil jij nog een keer spelen?"}));
  EXPECT_EQ(Label(3).caption, "Jij bent aan de beurt");
  EXPECT_TRUE(DefencePairShown()) << "the pairs do not swap after a decided game";
  EXPECT_TRUE(Button(1).enabled);
}

TEST_F(TurnFlowTest, ADefenceThatEmptiesBothHandsIsALoss) {
  LastCards({"HA"}, {});
  LayOnTable({"H9"});  // the computer's last card
  ToggleButtonSets();
  Select("HA");
  Press(6);
  EXPECT_EQ(shown_,
            (std::vector<std::string>{"Je hebt verloren!", "Wil jij nog een keer spelen?"}));
}

TEST_F(TurnFlowTest, AnAttackThatDecidesTheGameLeavesTheStatusLineEmpty) {
  LastCards({"H7"}, {"H9", "C7"});
  Select("H7");
  Press(2);  // beaten by H9
  Press(5);  // the table goes, and the player's hand is empty: the player has won
  EXPECT_TRUE(GameOver);
  EXPECT_EQ(shown_,
            (std::vector<std::string>{"Je hebt gewonnen!", "Wil jij nog een keer spelen?"}));
  EXPECT_EQ(Label(3).caption, "");
  EXPECT_TRUE(AttackPairShown()) << "no lead and no swap after a decided game";
  EXPECT_EQ(TableCount, 0);
}

TEST_F(EngineTest, PlayButtonsDoNothingUntilTheFirstDeal) {
  // A failed start-up leaves the four play buttons enabled.
  for (int b : {2, 5, 6, 7}) Button(b).enabled = true;
  const std::string before = DumpState();
  for (int b : {2, 5, 6, 7}) Press(b);
  EXPECT_EQ(DumpState(), before);
  EXPECT_TRUE(shown_.empty());
  for (int b : {2, 5, 6, 7}) EXPECT_TRUE(Button(b).enabled) << "Button" << b;
}

}  // namespace
}  // namespace pelmo_test
