// The end of a bout: drawing up the hands, the counter, the talon, and the decided game.
#include <gtest/gtest.h>

#include "engine_fixture.h"
#include "pending_boxes.h"

#include "deal.h"
#include "endofbout.h"

namespace pelmo_test {
namespace {

using namespace pelmo;

// In the middle of a game: the talon shows and "Start" is disabled.
class EndOfBoutTest : public EngineTest {
 protected:
  EndOfBoutTest() {
    window_.Image(70).visible = true;
    Order[1] = 1;
    // With "Start" disabled here, a later check that it is enabled proves that a new game was
    // prepared.
    Button(1).enabled = false;
  }
};

TEST_F(EndOfBoutTest, TheComputerDrawsFirstAndTheTalonRunsOut) {
  GiveComputer({"D7", "D8", "D9", "D10"});
  GivePlayer({"H7", "H8"});
  // Three cards are left, at positions 30 to 32. The computer needs two to reach six and takes C7
  // and C8, which leaves only C9 for the player.
  SetTalon(29, Cards({"C7", "C8", "C9"}));
  // These three values differ from those expected at the start of a bout, so the checks below show
  // that RefillHands resets them.
  TableCount = 2;
  SelectedPos = 1;
  DefenceHolds = false;

  platform::Finish(RefillHands());

  EXPECT_EQ(Numbers(ComputerHand, ComputerCount), Cards({"D7", "D8", "D9", "D10", "C7", "C8"}));
  EXPECT_EQ(Numbers(PlayerHand, PlayerCount), Cards({"H7", "H8", "C9"}));
  EXPECT_EQ(VisibleBacks(), 6);
  EXPECT_FALSE(Face("C7").visible) << "the computer's cards stay face down";
  EXPECT_TRUE(Face("C9").visible);
  // Third card in the row: 3 * 75 = 225.
  EXPECT_EQ(Face("C9").left, 225);
  EXPECT_EQ(Label(1).caption, "32/32");
  EXPECT_FALSE(window_.Image(70).visible);
  EXPECT_EQ(TableCount, 0);
  EXPECT_EQ(SelectedPos, 0);
  EXPECT_TRUE(DefenceHolds);
  // An empty talon alone does not end the game; both sides still hold cards.
  EXPECT_FALSE(GameOver);
  EXPECT_TRUE(shown_.empty());
}

// Both hands are above six, at 7 and 14 cards, so the draw position must stay at 20 and no hand
// may be cut down. The fourteenth card lies at 14 * 75 = 1050.
TEST_F(EndOfBoutTest, LargeHandsDrawNothingAndKeepEveryCard) {
  GiveComputer({"D7", "D8", "D9", "D10", "DB", "DD", "DK"});
  GivePlayer(
      {"H7", "H8", "H9", "H10", "HB", "HD", "HK", "HA", "C7", "C8", "C9", "C10", "CB", "CD"});
  SetTalon(20, {});
  platform::Finish(RefillHands());
  EXPECT_EQ(DrawPos, 20);
  EXPECT_EQ(ComputerCount, 7);
  EXPECT_EQ(PlayerCount, 14);
  EXPECT_EQ(Face("CD").left, 1050) << "past the designed client area";
  EXPECT_EQ(Label(1).caption, "20/32");
  EXPECT_TRUE(window_.Image(70).visible);
}

// One row of the table of endings: which hands are empty once the talon is used up, and the
// message that must follow.
struct Outcome {
  const char* name;
  bool computerEmpty, playerEmpty;
  const char* message;  // nullptr: the game goes on
};
// GoogleTest finds this overload through the namespace of Outcome and prints the row's name in
// failure messages instead of its raw bytes.
void PrintTo(const Outcome& o, std::ostream* os) { *os << o.name; }

// EndOfBoutTest already brings in testing::Test, so only the parameter interface is added.
class GameEndTest : public EndOfBoutTest, public testing::WithParamInterface<Outcome> {};

// The row with both hands empty settles the order of the tests: the player's empty hand would
// count as a win, yet the loss is expected, so the computer's empty hand has to be looked at
// first.
TEST_P(GameEndTest, TheLossIsTestedBeforeTheWin) {
  const Outcome& o = GetParam();
  if (!o.computerEmpty) GiveComputer({"D7", "D8"});
  if (!o.playerEmpty) GivePlayer({"H7"});
  // With all 32 cards drawn nothing can be refilled, so an empty hand stays empty.
  SetTalon(32);
  answer_ = true;

  platform::Finish(RefillHands());

  if (o.message == nullptr) {
    EXPECT_FALSE(GameOver);
    EXPECT_TRUE(shown_.empty());
    return;
  }
  EXPECT_TRUE(GameOver);
  EXPECT_EQ(shown_, (std::vector<std::string>{o.message, "Wil jij nog een keer spelen?"}));
  EXPECT_FALSE(window_.Image(71).visible);
  EXPECT_FALSE(window_.Image(72).visible);
  EXPECT_EQ(Label(3).caption, "");
  EXPECT_TRUE(Button(1).enabled) << "Yes: ready for another deal";
}

// The last argument names each case after its row. GoogleTest requires these names to be unique
// and free of blanks and punctuation.
INSTANTIATE_TEST_SUITE_P(Outcomes, GameEndTest,
                         testing::Values(Outcome{"BothHold", false, false, nullptr},
                                         Outcome{"ComputerEmpty", true, false, "Je hebt verloren!"},
                                         Outcome{"PlayerEmpty", false, true, "Je hebt gewonnen!"},
                                         Outcome{"BothEmpty", true, true, "Je hebt verloren!"}),
                         [](const auto& info) { return std::string(info.param.name); });

// Each step of the end waits for its box, as on the page: nothing that follows an answer
// happens before it. The result picture shows only while its message is open.
TEST_F(EndOfBoutTest, EachStepOfTheEndWaitsForItsBox) {
  // The computer gets no cards, which makes this the lost ending.
  GivePlayer({"H7", "H8"});
  SetTalon(32);
  Label(3).caption = "Jij bent aan de beurt";
  // Must be in place before RefillHands starts, so that its first box already stays open.
  PendingBoxes boxes;
  // The task is kept instead of being passed to Finish, because the test looks at the state
  // between the boxes and asks whether the end is done.
  const platform::Task end = RefillHands();
  ASSERT_EQ(boxes.shown, std::vector<std::string>{"Je hebt verloren!"});
  EXPECT_TRUE(window_.Image(72).visible) << "the picture shows while its message is open";
  EXPECT_FALSE(Face("H7").visible) << "the loser's cards vanish first";
  EXPECT_EQ(Label(3).caption, "Jij bent aan de beurt") << "cleared only after the message";

  boxes.Answer();
  EXPECT_FALSE(window_.Image(72).visible);
  EXPECT_EQ(Label(3).caption, "");
  EXPECT_EQ(boxes.shown.back(), "Wil jij nog een keer spelen?");
  EXPECT_FALSE(end.Done());
  EXPECT_FALSE(Button(1).enabled) << "no new game before the answer";

  boxes.Answer(true);
  EXPECT_TRUE(end.Done());
  EXPECT_TRUE(Button(1).enabled);
}

TEST_F(EndOfBoutTest, AWinHidesTheComputersCards) {
  // Two face-down pictures are showing before the end, and the player's empty hand makes it a win.
  GiveComputer({"D7", "D8"});
  SetTalon(32);
  platform::Finish(RefillHands());
  EXPECT_EQ(VisibleBacks(), 0);
}

TEST_F(EndOfBoutTest, NoToTheReplayClosesTheWindow) {
  GiveComputer({"D7"});
  SetTalon(32);
  // A No leads to closing instead of the reset, so "Start" keeps the disabled state from the
  // constructor.
  answer_ = false;
  platform::Finish(RefillHands());
  EXPECT_TRUE(GameOver);
  EXPECT_TRUE(window_.form.closed);
  EXPECT_FALSE(Button(1).enabled) << "no reset after No";
}

// Both functions must cope with a count of zero: no picture may appear and the table count may not
// drop below zero.
TEST_F(EndOfBoutTest, EmptyTableAndEmptyHandChangeNothing) {
  DiscardTable();
  LayoutPlayerHand();
  EXPECT_EQ(TableCount, 0);
  for (int k = 1; k <= DeckSize; ++k) EXPECT_FALSE(window_.Image(k).visible);
}

}  // namespace
}  // namespace pelmo_test
