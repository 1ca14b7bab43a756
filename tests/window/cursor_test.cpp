// The card cursor: Left, Right, Home and End walk the player's hand in screen order, Up is a
// click on the card under the cursor, and the frame shows where it is. One pinned talon: the
// player holds H7 D8 C9 S10 HB DD (left to right), the computer H9 D7 C7 S7 CK HA, spades are
// trumps.
#include <QApplication>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QScreen>
#include <QTest>
#include <QTimer>
#include <QWidget>
#include <QWindow>

#include <gtest/gtest.h>

#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "boxes.h"
#include "cards.h"
#include "dialogs.h"
#include "form1.h"
#include "frame_sides.h"
#include "state_guard.h"

#include "gamestate.h"
#include "rules.h"
#include "startup.h"

namespace pelmo_test {
namespace {

using namespace pelmo;
using window::TForm1;

const std::vector<int> Talon = TalonOf(Cards({"H7", "D8", "C9", "S10", "HB", "DD",  //
                                              "H9", "D7", "C7", "S7", "CK", "HA"}),
                                       Card("SA"));

// The game state and every control, to compare two ways of playing.
std::string WindowState(TForm1& form) {
  std::ostringstream out;
  out << DumpState();
  for (const platform::TControl* c : form.Controls()) {
    out << c->Name() << ' ' << c->Visible() << ' ' << c->Left() << ' ' << c->Top() << ' '
        << c->Width() << ' ' << c->Height();
    if (const auto* b = dynamic_cast<const platform::TButton*>(c)) out << ' ' << b->Enabled();
    if (const auto* l = dynamic_cast<const platform::TLabel*>(c)) out << ' ' << l->Caption();
    out << '\n';
  }
  return out.str();
}

class CursorTest : public testing::Test {
 protected:
  CursorTest() { Open(); }

  // A new run of the program, dealt the pinned talon.
  void Open() {
    form_.reset();
    guard_ = std::make_unique<GameStateGuard>();
    form_ = std::make_unique<TForm1>();
    BindPictures();
    LoadStandardDeck();
    SetInitialValues();
    DisablePlayButtons();
    form_->ShowAndFocus();
    PinnedTalon talon(Talon);
    form_->Button1->Click();
  }

  void Press(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    QWidget& window = form_->Widget();
    QTest::keyClick(window.focusWidget() ? window.focusWidget() : &window, key, modifiers);
  }
  std::string Under() {
    const int card = form_->Cursor().Card();
    if (card == 0) return "-";
    for (std::string_view name : {"H7", "D8", "C9", "S10", "HB", "DD", "H9", "D7", "C7", "S7", "CK",
                                  "HA", "D9", "D10", "DB", "DK", "DA", "H8", "H10"}) {
      if (Card(name) == card) return std::string(name);
    }
    return std::to_string(card);
  }
  // Where the cursor goes for each key, in turn.
  std::vector<std::string> Walk(const std::vector<Qt::Key>& keys) {
    std::vector<std::string> seen;
    for (Qt::Key key : keys) {
      Press(key);
      seen.push_back(Under());
    }
    return seen;
  }
  platform::TImage* Face(std::string_view card) { return form_->ImageNo(Card(card)); }

  std::vector<std::string> boxes_;
  platform::ScopedDialogResponder responder_{[this](platform::DialogKind, const std::string& text) {
    boxes_.push_back(text);
    return false;
  }};
  std::unique_ptr<GameStateGuard> guard_;
  std::unique_ptr<TForm1> form_;
};

TEST_F(CursorTest, WalksTheHandLeftToRightAndStopsAtBothEnds) {
  EXPECT_EQ(Under(), "-");
  EXPECT_EQ(Walk({Qt::Key_Right, Qt::Key_Right, Qt::Key_Left, Qt::Key_Left, Qt::Key_Left}),
            (std::vector<std::string>{"H7", "D8", "H7", "H7", "H7"}));
  EXPECT_EQ(Walk({Qt::Key_End, Qt::Key_Right, Qt::Key_Left, Qt::Key_Home}),
            (std::vector<std::string>{"DD", "DD", "HB", "H7"}));
  EXPECT_TRUE(form_->Cursor().FrameShown());
  EXPECT_EQ(form_->Marked(), Face("H7"));
}

TEST_F(CursorTest, LeftFirstGoesToTheLastCard) {
  EXPECT_EQ(Walk({Qt::Key_Left}), std::vector<std::string>{"DD"});
}

TEST_F(CursorTest, FollowsTheScreenNotTheHandsOrderInsideABout) {
  Face("D8")->Click();
  form_->Button2->Click();  // D8 goes to the table; DD takes its place in the hand's order
  ASSERT_EQ(Numbers(PlayerHand, PlayerCount), Cards({"H7", "DD", "C9", "S10", "HB"}));
  EXPECT_EQ(Walk({Qt::Key_Home, Qt::Key_Right, Qt::Key_Right, Qt::Key_Right, Qt::Key_Right,
                  Qt::Key_Right}),
            (std::vector<std::string>{"H7", "C9", "S10", "HB", "DD", "DD"}));
}

TEST_F(CursorTest, UpIsAClickOnTheCardUnderTheCursor) {
  Walk({Qt::Key_Right, Qt::Key_Right, Qt::Key_Up});  // D8 chosen from the keyboard
  const std::string byKey = WindowState(*form_);
  Open();
  Face("D8")->Click();
  EXPECT_EQ(WindowState(*form_), byKey);
  EXPECT_EQ(SelectedCardNo, Card("D8"));
}

TEST_F(CursorTest, UpWithoutACardDoesNothing) {
  const std::string before = WindowState(*form_);
  Press(Qt::Key_Up);
  EXPECT_EQ(WindowState(*form_), before);
}

TEST_F(CursorTest, MovesToTheNearestCardWhenItsCardLeavesTheHand) {
  Walk({Qt::Key_Home, Qt::Key_Right, Qt::Key_Right, Qt::Key_Up});  // C9, in the middle
  Press(Qt::Key_Escape);  // nothing: the attack pair is shown
  form_->Button2->Click();
  EXPECT_EQ(Under(), "S10") << "two as near: the one to the right";
  Press(Qt::Key_End);
  Press(Qt::Key_Up);
  form_->Button2->Click();  // DD: no queen on the table, refused, stays in the hand
  EXPECT_EQ(Under(), "DD");
  EXPECT_EQ(Walk({Qt::Key_Up}), std::vector<std::string>{"DD"});
}

TEST_F(CursorTest, AMouseClickHidesTheFrameAndTheNextKeyBringsItBack) {
  Press(Qt::Key_Right);
  ASSERT_EQ(form_->Marked(), Face("H7"));
  QTest::mouseClick(&Face("C9")->Widget(), Qt::LeftButton);
  EXPECT_EQ(form_->Marked(), nullptr);
  EXPECT_FALSE(form_->Cursor().FrameShown());
  EXPECT_EQ(SelectedCardNo, Card("C9"));
  Press(Qt::Key_Right);
  EXPECT_EQ(Under(), "D8");
  EXPECT_EQ(form_->Marked(), Face("D8"));
}

TEST_F(CursorTest, CursorKeysChangeNothingButTheCursor) {
  const std::string before = WindowState(*form_);
  QWidget* focus = form_->Widget().focusWidget();
  for (Qt::Key key : {Qt::Key_Right, Qt::Key_End, Qt::Key_Left, Qt::Key_Home, Qt::Key_Down}) {
    Press(key);
  }
  Press(Qt::Key_Right, Qt::ShiftModifier);
  Press(Qt::Key_Up, Qt::ControlModifier);
  EXPECT_EQ(WindowState(*form_), before);
  EXPECT_EQ(form_->Widget().focusWidget(), focus) << "the keyboard focus stays on its button";
  EXPECT_EQ(Under(), "H7");
}

TEST_F(CursorTest, TheEndOfTheGameTakesTheCursorAway) {
  Press(Qt::Key_Right);
  // The talon used up, the player's hand down to H7, which the computer's H9 beats.
  DrawPos = 32;
  PlayerCount = 1;
  PlayerHand[1] = DealtCard(Card("H7"));
  for (std::string_view gone : {"D8", "C9", "S10", "HB", "DD"}) Face(gone)->Hide();
  Press(Qt::Key_Up);
  form_->Button2->Click();
  form_->Button5->Click();  // the player's hand is empty: won; No ends the program
  EXPECT_TRUE(GameOver);
  EXPECT_EQ(Under(), "-");
  EXPECT_EQ(form_->Marked(), nullptr);
}

// While a box is open the window takes no input, the cursor keys included.
TEST_F(CursorTest, KeysGoNowhereWhileABoxIsOpen) {
  platform::InstallModalBoxes([this](platform::DialogKind kind, const std::string& text) {
    return platform::ShowBox(kind, text, &form_->Widget());
  });
  platform::ScopedDialogResponder realBoxes(
      platform::DialogBoxes{});  // the real boxes, not the test's answers
  bool keySent = false;
  QTimer::singleShot(0, [&] {
    QWidget* box = QApplication::activeModalWidget();
    ASSERT_NE(box, nullptr);
    QTest::keyClick(form_->Widget().windowHandle(), Qt::Key_Right);
    keySent = true;
    QTest::keyClick(box, Qt::Key_N);  // No: the program goes on
  });
  form_->Button3->Click();  // "close" asks
  platform::InstallDialogBoxes(platform::DialogBoxes());
  EXPECT_TRUE(keySent);
  EXPECT_FALSE(form_->Closed());
  EXPECT_EQ(Under(), "-");
}

// A whole game in which every card is chosen with the keys equals the same game played with
// the mouse.
class KeyboardGameTest : public CursorTest {
 protected:
  // The player's weakest card for the next move, or 0 to end the attack or take the table.
  int NextCard() {
    const auto weaker = [](int a, int b) {
      const Talle &x = Deck[a], &y = Deck[b];
      if ((x.Suit == TrumpSuit) != (y.Suit == TrumpSuit)) return y.Suit == TrumpSuit;
      return x.Value != y.Value ? x.Value < y.Value : a < b;
    };
    int best = 0;
    for (int i = 1; i <= PlayerCount; ++i) {
      const int pos = i;
      const bool fits =
          form_->Button2->Visible() ? CanAttackWith(pos) && ComputerCount > 0 : CanBeat(pos);
      if (fits && (best == 0 || weaker(PlayerHand[pos].CardNo, best)))
        best = PlayerHand[pos].CardNo;
    }
    return best;
  }
  // Chooses `card` with Home, Right and Up.
  void ChooseWithKeys(int card) {
    Press(Qt::Key_Home);
    for (int steps = 0; form_->Cursor().Card() != card && steps < DeckSize; ++steps) {
      Press(Qt::Key_Right);
    }
    ASSERT_EQ(form_->Cursor().Card(), card);
    Press(Qt::Key_Up);
  }
  // Plays the game to its end; the state after every move.
  std::vector<std::string> Play(bool keys) {
    std::vector<std::string> states;
    for (int moves = 0; !GameOver && moves < 200; ++moves) {
      const bool attacking = form_->Button2->Visible();
      if (const int card = NextCard()) {
        keys ? ChooseWithKeys(card) : form_->ImageNo(card)->Click();
        (attacking ? form_->Button2 : form_->Button6)->Click();
      } else {
        (attacking ? form_->Button5 : form_->Button7)->Click();
      }
      states.push_back(WindowState(*form_));
    }
    return states;
  }
};

TEST_F(KeyboardGameTest, ChoosingCardsWithTheKeysPlaysTheSameGameAsTheMouse) {
  const std::vector<std::string> byMouse = Play(false);
  ASSERT_TRUE(GameOver);
  Open();
  const std::vector<std::string> byKeys = Play(true);
  ASSERT_EQ(byKeys.size(), byMouse.size());
  for (std::size_t move = 0; move < byMouse.size(); ++move) {
    ASSERT_EQ(byKeys[move], byMouse[move]) << "after move " << move + 1;
  }
}

}  // namespace
}  // namespace pelmo_test

namespace pelmo_test {
namespace {

// The frames as a player sees them: yellow inside, black outside, on the green table.
class FrameTest : public CursorTest {
 protected:
  QColor Pixel(int x, int y) { return form_->Widget().grab().toImage().pixelColor(x, y); }
  // What the window system was last given for the window: only the parts repainted change.
  QColor OnScreen(int x, int y) {
    QApplication::processEvents();
    const QImage shown =
        QGuiApplication::primaryScreen()->grabWindow(form_->Widget().winId()).toImage();
    return shown.pixelColor(x, y);
  }
  void Activate() {
    form_->Widget().activateWindow();
    QApplication::processEvents();
  }
};

const QColor Yellow(255, 221, 0), Black(0, 0, 0), Green(0, 128, 0);

TEST_F(FrameTest, TheCursorFrameSurroundsItsCardUntilAMouseClick) {
  Press(Qt::Key_Right);  // H7 at (175, 400)
  EXPECT_EQ(Pixel(175 + 40, 399), Yellow);
  EXPECT_EQ(Pixel(175 + 40, 396), Black);
  EXPECT_EQ(Pixel(175 + 40, 395), Green);
  QTest::mouseClick(&form_->Canvas(), Qt::LeftButton, {}, QPoint(480, 160));
  EXPECT_EQ(Pixel(175 + 40, 399), Green);
}

TEST_F(FrameTest, TheScreenFollowsTheFrameWhereItWasAndWhereItGoes) {
  form_->ShowAndFocus();
  Press(Qt::Key_Right);  // H7 at (175, 400), D8 at (250, 400)
  EXPECT_EQ(OnScreen(175 + 40, 399), Yellow);
  Press(Qt::Key_Right);
  EXPECT_EQ(OnScreen(175 + 40, 399), Green) << "the old frame is painted away";
  EXPECT_EQ(OnScreen(250 + 40, 399), Yellow);
  form_->ImageNo(Card("D8"))->Click();  // the card rises, and its frame with it
  EXPECT_EQ(OnScreen(250 + 40, 379), Yellow);
  EXPECT_EQ(OnScreen(250 + 40, 477), Yellow) << "under the raised card";
  EXPECT_EQ(OnScreen(250 + 40, 498), Green) << "no frame left under where the card lay";
}

TEST_F(FrameTest, TheFocusedButtonIsFramedWhileTheKeyboardIsInUse) {
  Activate();
  if (!form_->Widget().isActiveWindow()) GTEST_SKIP() << "this platform activates no window";
  const platform::TButton* start = form_->Button1;  // greyed since the deal, and still focused
  ASSERT_EQ(form_->FocusedButton(), start);
  const int x = start->Left() + 10, above = start->Top() - 1;
  EXPECT_EQ(Pixel(x, above), Yellow) << "a new window shows where the focus is, greyed or not";
  QTest::mouseClick(&form_->Canvas(), Qt::LeftButton, {}, QPoint(480, 160));
  EXPECT_EQ(Pixel(x, above), Green) << "the mouse is in use";
  Press(Qt::Key_Escape);
  EXPECT_EQ(Pixel(x, above), Green) << "Escape moves no focus";
  Press(Qt::Key_Tab);  // to "close", the one button that can be pressed
  EXPECT_EQ(Pixel(x, above), Green);
  EXPECT_EQ(Pixel(form_->Button3->Left() + 10, form_->Button3->Top() - 1), Yellow);
  form_->Button3->Hide();
  EXPECT_EQ(Pixel(form_->Button3->Left() + 10, form_->Button3->Top() - 1), Green)
      << "a hidden button shows no frame";
}

// Also where the controls' area ends at the frame ("close" is the right-most and lowest button)
// and the window's contents 1 pixel under it; at any scale (ctest runs this at several).
TEST_F(FrameTest, TheFocusFrameIsWholeOnEverySide) {
  Activate();
  if (!form_->Widget().isActiveWindow()) GTEST_SKIP() << "this platform activates no window";
  for (const platform::TButton* button : {form_->Button1, form_->Button3}) {
    SCOPED_TRACE(button->Name());
    ASSERT_EQ(form_->FocusedButton(), button);
    const QImage window = form_->Widget().grab().toImage();
    const FrameSides sides = ReadFrameSides(
        window, QRect(button->Left(), button->Top(), button->Width(), button->Height()), Green);
    EXPECT_TRUE(WholeFrame(sides, window.devicePixelRatio()))
        << "left " << sides[0] << ", top " << sides[1] << ", right " << sides[2] << ", bottom "
        << sides[3] << " at scale " << window.devicePixelRatio();
    Press(Qt::Key_Tab);
  }
}

}  // namespace
}  // namespace pelmo_test
