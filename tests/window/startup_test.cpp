// Start-up of the game window: the card files, the rules question and what a failure leaves.
#include <QApplication>
#include <QColor>
#include <QFontDatabase>
#include <QImage>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QWidget>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "application.h"
#include "boxes.h"
#include "dialogs.h"
#include "form1.h"
#include "scratch_directory.h"
#include "state_guard.h"

#include "gamestate.h"

namespace {

using namespace pelmo;
using pelmo::window::TForm1;
using pelmo_test::WriteFile;

// Four runs of 7 to 14, one run for each suit in GoodSuits, in the same order. The deck is counted
// from 1, so the eighth number lands in Deck[8] as 14 and the ninth starts the second suit at 7.
constexpr char GoodValues[] =
    "7 8 9 10 11 12 13 14 7 8 9 10 11 12 13 14 7 8 9 10 11 12 13 14 7 8 9 10 11 12 13 14\n";

std::string GoodSuits() {
  std::string suits;
  for (const char* suit : {"karo", "herz", "kreux", "pik"}) {
    for (int i = 0; i < 8; ++i) suits += std::string(suit) + "\n";
  }
  return suits;
}

// The defaulted comparison lets a test compare the whole list of boxes at once, so an extra,
// missing or reordered box fails as well as a wrong text.
struct Box {
  platform::DialogKind kind;
  std::string text;
  bool operator==(const Box&) const = default;
};

// Runs start-up in a scratch folder holding the given card files (nullptr: no such file).
class StartUpTest : public testing::Test {
 protected:
  // A null argument only skips the writing: it does not remove a file that an earlier call in the
  // same test left in the folder.
  void Start(const char* values, const std::string* suits) {
    if (values) WriteFile("werte.txt", values);
    if (suits) WriteFile("sorten.txt", *suits);
    form_ = std::make_unique<TForm1>();
    // FormCreate runs through RunHandler because the failure tests expect its errors to arrive as
    // an Error box in boxes_, not as an exception in the test.
    platform::RunHandler([this] { return form_->FormCreate(); });
  }

  // Call this after Start with a failing file. The values are those from before the later steps of
  // start-up; a full run leaves DealLeft at 100 and DefenceHolds true.
  void ExpectStartUpStoppedEarly() {
    EXPECT_FALSE(form_->Visible()) << "the window is first shown by the event loop";
    EXPECT_EQ(DealLeft, 0);
    EXPECT_FALSE(DefenceHolds);
    // A completed start-up disables these four, so finding them still enabled shows that the step
    // was not reached.
    for (auto* button : {form_->Button2, form_->Button5, form_->Button6, form_->Button7}) {
      EXPECT_TRUE(button->Enabled()) << button->Name();
    }
    EXPECT_EQ(Deck[5].Image, form_->Image5) << "pictures are bound before the files are read";
    EXPECT_EQ(BackImages[31], form_->Image69);
  }

  // Members are destroyed in reverse order: the form goes first, while the dialog responder, the
  // folder and the state guard still exist. The responder uses boxes_ and answer_, so both are
  // declared before it.
  pelmo_test::GameStateGuard guard_;
  pelmo_test::ScratchDirectory folder_;
  std::vector<Box> boxes_;
  bool answer_ = false;
  platform::ScopedDialogResponder responder_{
      [this](platform::DialogKind kind, const std::string& text) {
        boxes_.push_back({kind, text});
        return answer_;
      }};
  std::unique_ptr<TForm1> form_;
};

TEST_F(StartUpTest, ReadsTheCardsAndOffersTheRules) {
  const std::string suits = GoodSuits();
  // The second pass builds a new form on the game state the first pass left, since guard_ lives
  // for the whole test.
  for (const bool yes : {false, true}) {
    SCOPED_TRACE(yes ? "Yes" : "No");
    boxes_.clear();
    answer_ = yes;
    Start(GoodValues, &suits);
    EXPECT_EQ(boxes_,
              (std::vector<Box>{{platform::DialogKind::Question, "Wil jij de spelregel lezen?"}}));
    EXPECT_EQ(form_->Image37->Visible(), yes);
    EXPECT_EQ(form_->Button4->Visible(), yes);
    EXPECT_TRUE(form_->Visible());
    EXPECT_EQ(form_->Widget().focusWidget(), &form_->Button1->Widget())
        << "\"Start\" has the keyboard focus, as in a new window";
    // Cards 8 and 9 lie on either side of the border between two suits, so a reading shifted by
    // one place would show here.
    EXPECT_EQ(Deck[8].Value, 14);
    EXPECT_EQ(Deck[9].Suit, "herz");
    EXPECT_EQ(Deck[32].Suit, "pik");
    EXPECT_EQ(DealLeft, 100);
    EXPECT_TRUE(DefenceHolds);
    EXPECT_EQ(TableCount, 0);
    for (auto* button : {form_->Button2, form_->Button5, form_->Button6, form_->Button7}) {
      EXPECT_FALSE(button->Enabled()) << button->Name();
      EXPECT_TRUE(button->Visible()) << button->Name();
    }
    EXPECT_TRUE(form_->Button1->Enabled());
    EXPECT_TRUE(form_->Button3->Enabled());
  }
}

// Registering the faces loads the font configuration, which the first sight of the window does
// without: they are registered once the window shows, before its first paint.
TEST_F(StartUpTest, TheFacesAreRegisteredWhenTheWindowShows) {
  // Application fonts are numbered from 0 in the order a process registers them.
  if (!QFontDatabase::applicationFontFamilies(0).isEmpty()) {
    GTEST_SKIP() << "an earlier test in this process registered them";
  }
  // The steps of Start are written out here because the test must look at the fonts between
  // building the form and running FormCreate.
  const std::string suits = GoodSuits();
  WriteFile("werte.txt", GoodValues);
  WriteFile("sorten.txt", suits);
  form_ = std::make_unique<TForm1>();
  EXPECT_TRUE(QFontDatabase::applicationFontFamilies(0).isEmpty()) << "while the window is built";
  platform::RunHandler([this] { return form_->FormCreate(); });
  ASSERT_TRUE(form_->Visible());
  EXPECT_TRUE(
      QFontDatabase::applicationFontFamilies(0).contains(QStringLiteral("Liberation Sans")));
}

TEST_F(StartUpTest, MissingValuesFileShowsTheErrorAndSkipsTheRest) {
  const std::string suits = GoodSuits();
  Start(nullptr, &suits);
  EXPECT_EQ(boxes_, (std::vector<Box>{{platform::DialogKind::Error, "Datei nicht gefunden."}}));
  ExpectStartUpStoppedEarly();
  // The suits file is present and good, yet the suit stays empty: a failure on the values ends the
  // reading before the suits.
  EXPECT_EQ(Deck[1].Value, 0);
  EXPECT_EQ(Deck[1].Suit, "");
}

// Numbers are stored as they are read: 7, 8 and 9 reach cards 1 to 3, "7,5" is refused as the
// fourth, and the 11 after it is never stored in card 5.
TEST_F(StartUpTest, BadTokenKeepsTheValuesBeforeItAndLoadsNoSuits) {
  const std::string suits = GoodSuits();
  Start("7 8 9 7,5 11", &suits);
  // The box text is 8-bit, with \xFC as the single Latin-1 byte for the u with umlaut. The escape
  // ends at the "l", which is no hexadecimal digit.
  EXPECT_EQ(boxes_,
            (std::vector<Box>{{platform::DialogKind::Error, "Ung\xFCltige numerische Eingabe."}}));
  ExpectStartUpStoppedEarly();
  EXPECT_EQ(Deck[3].Value, 9);
  EXPECT_EQ(Deck[4].Value, 0);
  EXPECT_EQ(Deck[5].Value, 0);
  EXPECT_EQ(Deck[1].Suit, "");
}

TEST_F(StartUpTest, MissingSuitsFileKeepsTheValues) {
  Start(GoodValues, nullptr);
  EXPECT_EQ(boxes_, (std::vector<Box>{{platform::DialogKind::Error, "Datei nicht gefunden."}}));
  ExpectStartUpStoppedEarly();
  EXPECT_EQ(Deck[32].Value, 14);
  EXPECT_EQ(Deck[32].Suit, "");
}

// Running out of numbers is not an error: cards 1 to 3 get 1, 2 and 3, the others stay 0, and
// start-up goes on to the rules question.
TEST_F(StartUpTest, AShortValuesFileIsNoFailure) {
  const std::string suits = GoodSuits();
  Start("1 2 3", &suits);
  ASSERT_EQ(boxes_.size(), 1u);
  EXPECT_EQ(boxes_[0].kind, platform::DialogKind::Question);
  EXPECT_EQ(Deck[3].Value, 3);
  EXPECT_EQ(Deck[32].Value, 0);
}

// Behind the rules question the window is not the active one and frames nothing, the box holds
// the only focus a player sees; once the question is answered the window's first button is.
TEST(StartUpFrame, NothingIsFramedBehindTheQuestionAndThenStartIs) {
  const pelmo_test::GameStateGuard guard;
  const pelmo_test::ScratchDirectory folder;
  WriteFile("werte.txt", GoodValues);
  WriteFile("sorten.txt", GoodSuits());
  TForm1 form;
  const QColor green(0, 128, 0), yellow(255, 221, 0);
  // Just above Start's top edge: the frame's yellow ring when it is framed.
  const auto aboveStart = [&] {
    // Grabbing renders the widget itself, so the pixel can be read without a real screen. It lies
    // one pixel above the button and ten in from its left edge.
    return form.Widget().grab().toImage().pixelColor(form.Button1->Left() + 10,
                                                     form.Button1->Top() - 1);
  };
  // Set inside the timer's callback, so that the test cannot pass when the checks behind the open
  // box never ran.
  bool asked = false;
  const platform::ScopedDialogResponder realBoxes(
      [&](platform::DialogKind kind, const std::string& text) {
        // Queued before ShowBox, which does not return until the box is answered. The box's own
        // event loop then runs the callback while the question is open.
        QTimer::singleShot(0, [&] {
          QWidget* box = QApplication::activeModalWidget();
          ASSERT_NE(box, nullptr);
          ASSERT_TRUE(QTest::qWaitForWindowActive(box));
          asked = true;
          EXPECT_FALSE(form.FocusFrameShows());
          EXPECT_EQ(aboveStart(), green) << "Start is framed behind the open question";
          for (QPushButton* button : box->findChildren<QPushButton*>()) {
            if (!button->isDefault()) button->click();  // No
          }
        });
        return platform::ShowBox(kind, text, platform::BoxOwner(&form));
      });
  platform::RunHandler([&] { return form.FormCreate(); });
  ASSERT_TRUE(asked);
  form.Widget().activateWindow();  // as the window manager gives it back (offscreen, none does)
  ASSERT_TRUE(QTest::qWaitForWindowActive(&form.Widget()));
  EXPECT_EQ(form.FocusedButton(), form.Button1);
  EXPECT_TRUE(form.FocusFrameShows());
  EXPECT_EQ(aboveStart(), yellow);
}

}  // namespace
