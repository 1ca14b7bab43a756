// The end of a bout: drawing up the hands, the counter, the talon, and the decided game.
#include <gtest/gtest.h>

#include "game_fixture.h"

#include "deal.h"
#include "endofbout.h"

namespace pelmo_test {
namespace {

class EndOfBoutTest : public GameTest {
 protected:
  void SetUp() override {
    GameTest::SetUp();
    form_->Image70->Show();
    Order[1] = 1;  // a game has been dealt
    form_->Button1->SetEnabled(false);
  }
};

TEST_F(EndOfBoutTest, TheComputerDrawsFirstAndTheTalonRunsOut) {
  GiveComputer({"D7", "D8", "D9", "D10"});
  GivePlayer({"H7", "H8"});
  SetTalon(29, Cards({"C7", "C8", "C9"}));
  TableCount = 2;
  SelectedPos = 1;
  DefenceHolds = false;

  RefillHands();

  EXPECT_EQ(Numbers(ComputerHand, ComputerCount), Cards({"D7", "D8", "D9", "D10", "C7", "C8"}));
  EXPECT_EQ(Numbers(PlayerHand, PlayerCount), Cards({"H7", "H8", "C9"}));
  EXPECT_EQ(VisibleBacks(), 6);
  EXPECT_FALSE(Deck[Card("C7")].Image->Visible()) << "the computer's cards stay face down";
  EXPECT_TRUE(Deck[Card("C9")].Image->Visible());
  EXPECT_EQ(Deck[Card("C9")].Image->Left(), 225);
  EXPECT_EQ(form_->Label1->Caption(), "32/32");
  EXPECT_FALSE(form_->Image70->Visible());
  EXPECT_EQ(TableCount, 0);
  EXPECT_EQ(SelectedPos, 0);
  EXPECT_TRUE(DefenceHolds);
  EXPECT_FALSE(GameOver);
  EXPECT_TRUE(shown_.empty());
}

TEST_F(EndOfBoutTest, LargeHandsDrawNothingAndKeepEveryCard) {
  GiveComputer({"D7", "D8", "D9", "D10", "DB", "DD", "DK"});
  GivePlayer(
      {"H7", "H8", "H9", "H10", "HB", "HD", "HK", "HA", "C7", "C8", "C9", "C10", "CB", "CD"});
  SetTalon(20, {});
  RefillHands();
  EXPECT_EQ(DrawPos, 20);
  EXPECT_EQ(ComputerCount, 7);
  EXPECT_EQ(PlayerCount, 14);
  EXPECT_EQ(Deck[Card("CD")].Image->Left(), 1050) << "past the designed client area";
  EXPECT_EQ(form_->Label1->Caption(), "20/32");
  EXPECT_TRUE(form_->Image70->Visible());
}

struct Outcome {
  const char* name;
  bool computerEmpty, playerEmpty;
  const char* message;  // nullptr: the game goes on
};

class GameEndTest : public EndOfBoutTest, public testing::WithParamInterface<Outcome> {};

TEST_P(GameEndTest, TheLossIsTestedBeforeTheWin) {
  const Outcome& o = GetParam();
  if (!o.computerEmpty) GiveComputer({"D7", "D8"});
  if (!o.playerEmpty) GivePlayer({"H7"});
  SetTalon(32);
  answer_ = true;

  RefillHands();

  if (o.message == nullptr) {
    EXPECT_FALSE(GameOver);
    EXPECT_TRUE(shown_.empty());
    return;
  }
  EXPECT_TRUE(GameOver);
  EXPECT_EQ(shown_, (std::vector<std::string>{o.message, "Wil jij nog een keer spelen?"}));
  EXPECT_FALSE(form_->Image71->Visible());
  EXPECT_FALSE(form_->Image72->Visible());
  EXPECT_EQ(form_->Label3->Caption(), "");
  EXPECT_TRUE(form_->Button1->Enabled()) << "Yes: ready for another deal";
}

INSTANTIATE_TEST_SUITE_P(Outcomes, GameEndTest,
                         testing::Values(Outcome{"BothHold", false, false, nullptr},
                                         Outcome{"ComputerEmpty", true, false, "Je hebt verloren!"},
                                         Outcome{"PlayerEmpty", false, true, "Je hebt gewonnen!"},
                                         Outcome{"BothEmpty", true, true, "Je hebt verloren!"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(EndOfBoutTest, TheResultPictureShowsOnlyWhileTheMessageIsOpen) {
  GivePlayer({"H7", "H8"});
  SetTalon(32);
  bool lossShownDuringMessage = false, facesHiddenDuringMessage = false;
  platform::SetDialogResponder([&](platform::DialogKind kind, const std::string&) {
    if (kind == platform::DialogKind::Message) {
      lossShownDuringMessage = form_->Image72->Visible();
      facesHiddenDuringMessage = !Deck[Card("H7")].Image->Visible();
    }
    return true;
  });
  RefillHands();
  EXPECT_TRUE(lossShownDuringMessage);
  EXPECT_TRUE(facesHiddenDuringMessage);
}

TEST_F(EndOfBoutTest, AWinHidesTheComputersCards) {
  GiveComputer({"D7", "D8"});
  SetTalon(32);
  RefillHands();
  EXPECT_EQ(VisibleBacks(), 0);
}

TEST_F(EndOfBoutTest, NoToTheReplayClosesTheWindow) {
  GiveComputer({"D7"});
  SetTalon(32);
  answer_ = false;
  form_->show();
  RefillHands();
  EXPECT_TRUE(GameOver);
  EXPECT_TRUE(form_->Closed());
  EXPECT_FALSE(form_->Button1->Enabled()) << "no reset after No";
}

TEST_F(EndOfBoutTest, EmptyTableAndEmptyHandChangeNothing) {
  DiscardTable();
  LayoutPlayerHand();
  EXPECT_EQ(TableCount, 0);
  for (int k = 1; k <= DeckSize; ++k) EXPECT_FALSE(Deck[k].Image->Visible());
}

}  // namespace
}  // namespace pelmo_test
