// Keys act only where the player put them: the focus stays on a button that is disabled or
// hidden, a held key acts once, and a screen reader's focus and press action agree with the
// keyboard and the mouse. Keys go in as the window system delivers them, to the window, so Qt
// routes them to its focus. One pinned talon: the player holds H7 D8 C9 S10 HB DD (left to
// right), the computer H9 D7 C7 S7 CK HA, spades are trumps.
#include <QAccessible>
#include <QApplication>
#include <QTest>
#include <QTimer>
#include <QWidget>
#include <QWindow>

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "boxes.h"
#include "cards.h"
#include "dialogs.h"
#include "form1.h"
#include "state_guard.h"

#include "gamestate.h"
#include "startup.h"

namespace pelmo_test {
namespace {

using namespace pelmo;
using window::TForm1;

class FocusTest : public testing::Test {
 protected:
  FocusTest() {
    BindPictures();
    LoadStandardDeck();
    SetInitialValues();
    DisablePlayButtons();
    form_->ShowAndFocus();
    Activate(form_->Widget());
  }

  static void Activate(QWidget& window) {
    window.activateWindow();
    QApplication::processEvents();
  }
  bool Active() { return form_->Widget().isActiveWindow(); }

  // A key as the window system sends it: a press, `repeats` auto-repeated presses, a release.
  void Key(Qt::Key key, int repeats = 0) {
    QWindow* window = form_->Widget().windowHandle();
    const QString text = key == Qt::Key_Space    ? QStringLiteral(" ")
                         : key == Qt::Key_Return ? QStringLiteral("\r")
                                                 : QString();
    QTest::simulateEvent(window, true, key, Qt::NoModifier, text, false);
    for (int i = 0; i < repeats; ++i) {
      QTest::simulateEvent(window, true, key, Qt::NoModifier, text, true);
    }
    QTest::simulateEvent(window, false, key, Qt::NoModifier, text, false);
  }
  // Home, Right to the card, Up: chosen as a click would choose it.
  void Choose(std::string_view card) {
    Key(Qt::Key_Home);
    for (int steps = 0; form_->Cursor().Card() != Card(card) && steps < DeckSize; ++steps) {
      Key(Qt::Key_Right);
    }
    ASSERT_EQ(form_->Cursor().Card(), Card(card));
    Key(Qt::Key_Up);
  }
  // Tab until the button has the focus.
  void TabTo(const platform::TButton* button) {
    for (int i = 0; i < 8 && form_->FocusedButton() != button; ++i) Key(Qt::Key_Tab);
    ASSERT_EQ(form_->FocusedButton(), button);
  }
  void DealWithSpace() {
    ASSERT_EQ(form_->FocusedButton(), form_->Button1);
    Key(Qt::Key_Space);
    ASSERT_FALSE(form_->Button1->Enabled());
  }
  // Dealt with Space; H7 thrown with "werpen", beaten with H9; the attack ended with Space on
  // "klaar met angrijpen", so the computer leads D7.
  void ToTheDefence() {
    DealWithSpace();
    Choose("H7");
    TabTo(form_->Button2);
    Key(Qt::Key_Space);
    TabTo(form_->Button5);
    Key(Qt::Key_Space);
    ASSERT_EQ(Table(), Cards({"D7"}));
  }
  std::vector<int> Table() { return Numbers(TableCards, TableCount); }
  std::vector<int> Hand() { return Numbers(PlayerHand, PlayerCount); }
  bool InHand(std::string_view card) {
    const std::vector<int> hand = Hand();
    return std::find(hand.begin(), hand.end(), Card(card)) != hand.end();
  }

  GameStateGuard guard_;
  PinnedTalon talon_{TalonOf(Cards({"H7", "D8", "C9", "S10", "HB", "DD",  //
                                    "H9", "D7", "C7", "S7", "CK", "HA"}),
                             Card("SA"))};
  std::vector<std::string> boxes_;
  platform::ScopedDialogResponder responder_{[this](platform::DialogKind, const std::string& text) {
    boxes_.push_back(text);
    return true;  // a Yes to "close" would end the game: the tests see it
  }};
  std::unique_ptr<TForm1> form_ = std::make_unique<TForm1>();
};

TEST_F(FocusTest, ASecondSpaceAfterStartDoesNothing) {
  DealWithSpace();
  const std::vector<int> hand = Hand();
  Key(Qt::Key_Space);
  Key(Qt::Key_Return);
  EXPECT_TRUE(boxes_.empty()) << "\"close\" was pressed";
  EXPECT_EQ(form_->FocusedButton(), form_->Button1) << "the focus stays on the greyed button";
  EXPECT_EQ(Hand(), hand);
  Key(Qt::Key_Tab);
  EXPECT_EQ(form_->FocusedButton(), form_->Button3)
      << "Tab goes on to the next that can be pressed";
}

TEST_F(FocusTest, AHeldReturnAfterAThrowActsOnceAndTheNextPickIsThrownWithoutTab) {
  DealWithSpace();
  Choose("H7");
  TabTo(form_->Button2);
  Key(Qt::Key_Return, 30);
  EXPECT_EQ(Table(), Cards({"H7", "H9"}));
  EXPECT_TRUE(boxes_.empty()) << "\"close\" was pressed";
  EXPECT_FALSE(form_->Closed());
  Choose("C9");  // picking enables the greyed "werpen", which kept the focus
  Key(Qt::Key_Return, 30);
  EXPECT_EQ(Table(), Cards({"H7", "H9", "C9", "CK"}));
  EXPECT_TRUE(boxes_.empty());
  EXPECT_EQ(form_->FocusedButton(), form_->Button2);
}

TEST_F(FocusTest, InTheDefenceSpaceAfterAPickBeatsAgainAndNeverTakesTheTable) {
  ToTheDefence();
  Choose("D8");
  Key(Qt::Key_Tab);  // from the hidden "klaar met angrijpen" on to the defence "werpen"
  ASSERT_EQ(form_->FocusedButton(), form_->Button6);
  Key(Qt::Key_Space);
  ASSERT_EQ(Table(), Cards({"D7", "D8", "C7"})) << "beaten, and C7 thrown in";
  Key(Qt::Key_Space);  // nothing picked: the greyed "werpen" takes no key
  Choose("C9");
  Key(Qt::Key_Space);
  EXPECT_FALSE(InHand("D7")) << "the table was taken";
  const std::vector<int> table = Table();
  EXPECT_NE(std::find(table.begin(), table.end(), Card("C9")), table.end()) << "C9 beat C7";
  EXPECT_TRUE(boxes_.empty());
}

// Qt gives an active window's focus back to its focus widget when a box closes, and to the
// next button when that one is hidden; the player's button keeps it either way.
TEST_F(FocusTest, TheFocusStaysWithItsButtonWhenTheWindowIsActiveAgain) {
  if (!Active()) GTEST_SKIP() << "this platform activates no window";
  ToTheDefence();  // the focus is on the hidden "klaar met angrijpen"
  QWidget other;
  other.show();
  Activate(other);
  Activate(form_->Widget());
  ASSERT_TRUE(Active());
  EXPECT_EQ(form_->FocusedButton(), form_->Button5);
  Choose("D8");
  Key(Qt::Key_Space);
  EXPECT_EQ(Table(), Cards({"D7"})) << "Space found no button to press";
  Key(Qt::Key_Tab);
  ASSERT_EQ(form_->FocusedButton(), form_->Button6);
  Key(Qt::Key_Space);
  ASSERT_EQ(Table(), Cards({"D7", "D8", "C7"}));  // "werpen" is greyed now, and focused
  Activate(other);
  Activate(form_->Widget());
  Choose("C9");
  EXPECT_TRUE(form_->Button6->Widget().hasFocus()) << "live again once it can be pressed";
  Key(Qt::Key_Space);
  EXPECT_FALSE(InHand("D7"));
  EXPECT_FALSE(InHand("C9"));
}

bool ReportsFocused(platform::TControl* control) {
  return QAccessible::queryAccessibleInterface(&control->Widget())->state().focused;
}

TEST_F(FocusTest, TheScreenReadersFocusLeavesTheCardForTabAndTheMouse) {
  if (!Active()) GTEST_SKIP() << "a button has the focus only in an active window";
  DealWithSpace();
  platform::TImage* h7 = form_->ImageNo(Card("H7"));
  Key(Qt::Key_Right);
  EXPECT_TRUE(ReportsFocused(h7));
  Key(Qt::Key_Tab);
  EXPECT_FALSE(ReportsFocused(h7)) << "Tab took the reader to a button";
  EXPECT_TRUE(ReportsFocused(form_->Button3));
  Key(Qt::Key_Left);
  EXPECT_TRUE(ReportsFocused(h7));
  QTest::mouseClick(&form_->ImageNo(Card("C9"))->Widget(), Qt::LeftButton);
  EXPECT_FALSE(ReportsFocused(h7)) << "a click gives the reader the keyboard's focus again";
}

// A card's press action does what a mouse click would do at that moment.
TEST_F(FocusTest, ThePressActionOfACardIsRefusedWhereAClickCouldNotReach) {
  DealWithSpace();
  const auto press = [](platform::TImage* card) {
    QAccessibleInterface* a = QAccessible::queryAccessibleInterface(&card->Widget());
    a->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
  };
  press(form_->ImageNo(Card("H9")));  // the computer's, hidden
  QApplication::processEvents();
  EXPECT_EQ(SelectedCardNo, 0) << "a hidden card";

  platform::InstallModalBoxes([this](platform::DialogKind kind, const std::string& text) {
    return platform::ShowBox(kind, text, &form_->Widget());
  });
  platform::ScopedDialogResponder realBoxes(platform::DialogBoxes{});
  bool asked = false;
  QTimer::singleShot(0, [&] {
    QWidget* box = QApplication::activeModalWidget();
    ASSERT_NE(box, nullptr);
    press(form_->ImageNo(Card("D8")));
    QApplication::processEvents();
    asked = true;
    QTest::keyClick(box, Qt::Key_N);
  });
  form_->Button3->Click();  // "close" asks
  platform::InstallDialogBoxes(platform::DialogBoxes());
  ASSERT_TRUE(asked);
  QApplication::processEvents();
  EXPECT_EQ(SelectedCardNo, 0) << "pressed while a box was open";

  press(form_->ImageNo(Card("H7")));
  QApplication::processEvents();
  EXPECT_EQ(SelectedCardNo, Card("H7")) << "as a click once it is closed";
  press(form_->ImageNo(Card("D8")));
  form_->Close();  // before the queued click runs
  QApplication::processEvents();
  EXPECT_EQ(SelectedCardNo, Card("H7")) << "a click on a closed window";
}

}  // namespace
}  // namespace pelmo_test
