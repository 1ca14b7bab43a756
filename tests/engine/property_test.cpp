// Many whole games through the real handlers with random clicks, keys and answers. After every
// event the state must keep its invariants, and every game must come to an end.
#include <QApplication>
#include <QKeyEvent>

#include <gtest/gtest.h>

#include <random>

#include "game_fixture.h"

#include "system.h"

namespace pelmo_test {
namespace {

// Where each card number is; every one must be in exactly one place.
::testing::AssertionResult EveryCardInOnePlace() {
  // Counts the places found for each card number. Slot 0 is not examined at the end, so a zero
  // entry in Order does no harm.
  std::array<int, CardSlots> seen{};
  // Checks one place and adds its cards to seen. Each record must agree with the Deck entry of its
  // number in picture, value and suit, so a half-copied card is caught as well.
  const auto count = [&](const CardArray& cards, int n, const char* where) {
    for (int i = 1; i <= n; ++i) {
      const Talle& card = cards[i];
      const Talle& dealt = Deck[card.CardNo];
      if (card.CardNo < 1 || card.CardNo > DeckSize || card.Image != dealt.Image ||
          card.Value != dealt.Value || card.Suit != dealt.Suit) {
        return ::testing::AssertionFailure() << where << " holds a bad record at " << i;
      }
      ++seen[card.CardNo];
    }
    return ::testing::AssertionSuccess();
  };
  // The undealt part of the talon begins after DrawPos: at 16, these are positions 17 to 32.
  for (int n = DrawPos + 1; n <= DeckSize; ++n) ++seen[Order[n]];
  // All three calls run while the list is being built, so seen is complete before the first result
  // is examined.
  for (auto result : {count(PlayerHand, PlayerCount, "the player's hand"),
                      count(ComputerHand, ComputerCount, "the computer's hand"),
                      count(TableCards, TableCount, "the table")}) {
    if (!result) return result;
  }
  for (int k = 1; k <= DeckSize; ++k) {
    // A count of zero passes, because a discarded card is in no hand, not on the table and no
    // longer in the talon.
    if (seen[k] > 1) return ::testing::AssertionFailure() << "card " << k << " is in two places";
  }
  return ::testing::AssertionSuccess();
}

::testing::AssertionResult PicturesMatchTheState(const TForm1& form) {
  for (int j = 0; j < DeckSize; ++j) {
    // The backs count from 0 and stand for a number of cards, not for particular ones: with three
    // cards in the computer's hand, pictures 0, 1 and 2 show.
    if (BackImages[j]->Visible() != (j < ComputerCount)) {
      return ::testing::AssertionFailure()
             << "face-down picture " << j << " against " << ComputerCount << " cards";
    }
  }
  // Only the player's hand and the table lie face up; every other face must be hidden, including
  // the computer's cards and the talon.
  std::array<bool, CardSlots> faceUp{};
  for (int i = 1; i <= PlayerCount; ++i) faceUp[PlayerHand[i].CardNo] = true;
  for (int i = 1; i <= TableCount; ++i) faceUp[TableCards[i].CardNo] = true;
  for (int k = 1; k <= DeckSize; ++k) {
    if (form.ImageNo(k)->Visible() != faceUp[k]) {
      return ::testing::AssertionFailure()
             << "face picture " << k << " visible: " << form.ImageNo(k)->Visible();
    }
  }
  return ::testing::AssertionSuccess();
}

// Drives the real form with weighted random events. Shuffles, clicks and answers all draw from
// rng_, so one seed determines the whole run.
class RandomPlayTest : public GameTest {
 protected:
  void TearDown() override {
    // The random source set by the test captures this fixture, so it has to go before the fixture
    // is destroyed.
    platform::SetRandomSource({});
    GameTest::TearDown();
  }

  // A new run of the program, as at start-up with the rules declined.
  void OpenWindow() {
    StartProgram();
    form_->show();
  }

  // Of ten events on average, three click a card face, one clicks another picture (33 to 72), one
  // presses Escape and five press a button.
  void RandomEvent() {
    switch (Pick(10)) {
      case 0:
      case 1:
      case 2:
        form_->ImageNo(1 + Pick(DeckSize))->Click();  // hidden faces ignore it
        break;
      case 3:
        form_->ImageNo(33 + Pick(40))->Click();  // symbols, panel, backs, talon, result
        break;
      case 4: {
        QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
        // sendEvent delivers the key before it returns and does not take ownership, so the event
        // can live on the stack.
        QApplication::sendEvent(form_.get(), &escape);
        break;
      }
      default: {
        // The throw buttons 2 and 6 are listed twice to be pressed twice as often. Index 7 is the
        // closing button, outside the usual range of 0 to 6.
        platform::TButton* buttons[] = {form_->Button1, form_->Button2, form_->Button2,
                                        form_->Button5, form_->Button6, form_->Button6,
                                        form_->Button7, form_->Button3, form_->Button4};
        const int n = Pick(1000) < 2 ? 7 : Pick(7);  // "close" only rarely
        buttons[n]->Click();
      }
    }
  }
  // Gives 0 to bound - 1, so bound must be at least 1.
  int Pick(int bound) { return std::uniform_int_distribution<int>(0, bound - 1)(rng_); }

  // A fixed seed lets a failing run be repeated with the same standard library.
  std::mt19937 rng_{20261216};
};

TEST_F(RandomPlayTest, GamesKeepTheirInvariantsAndAlwaysEnd) {
  platform::SetRandomSource([this](int bound) { return Pick(bound); });
  // Replaces the responder from SetUp. Another game is accepted nine times in ten, so that a
  // session holds several games; other questions get a Yes one time in four.
  platform::SetDialogResponder([this](platform::DialogKind kind, const std::string& text) {
    if (kind != platform::DialogKind::Question) return true;
    return text == "Wil jij nog een keer spelen?" ? Pick(10) != 0 : Pick(4) == 0;
  });
  constexpr int Games = 300, MaxSessions = 1000, MaxEventsPerGame = 20000;
  int games = 0;
  for (int session = 0; session < MaxSessions && games < Games; ++session) {
    OpenWindow();
    int events = 0;
    while (!form_->Closed()) {
      // GameOver stays set until the next deal, so only the change from false to true counts as a
      // finished game.
      const bool wasOver = GameOver;
      RandomEvent();
      ++events;
      if (form_->Closed()) break;  // the program ends; its state is no longer shown
      ASSERT_TRUE(EveryCardInOnePlace()) << DumpState();
      ASSERT_TRUE(PicturesMatchTheState(*form_)) << DumpState();
      // Cards in play have all been drawn from the talon; discards make the sum smaller than
      // DrawPos.
      ASSERT_LE(PlayerCount + ComputerCount + TableCount, DrawPos) << DumpState();
      if (!wasOver && GameOver) {
        ++games;
        events = 0;
      }
      ASSERT_LT(events, MaxEventsPerGame) << "a game that does not end\n" << DumpState();
    }
  }
  // Fails if the session limit was reached before enough games had ended.
  EXPECT_GE(games, Games);
}

}  // namespace
}  // namespace pelmo_test
