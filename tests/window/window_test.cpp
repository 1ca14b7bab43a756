// The game window as designed: places, states, stacking, keyboard and closing.
#include <QAccessible>
#include <QApplication>
#include <QKeyEvent>
#include <QPainter>
#include <QScrollArea>
#include <QScrollBar>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "cards.h"
#include "design.h"
#include "dialogs.h"
#include "form1.h"
#include "state_guard.h"

#include "gamestate.h"
#include "startup.h"

namespace {

using pelmo::window::TForm1;

// Builds the window without calling FormCreate, so the tests see the controls as designed, with no
// card files read and no game begun. Dialogs are answered by the responder and never wait for a
// user.
class WindowTest : public testing::Test {
 protected:
  QWidget* Window() { return &form_->Widget(); }
  // The cast is unchecked: it holds only as long as the form's own widget is a QScrollArea.
  QScrollArea& ScrollArea() { return static_cast<QScrollArea&>(form_->Widget()); }

  // The name must be that of a control on the form. A wrong one is reported with EXPECT, since
  // gtest's ASSERT macros work only in functions returning void.
  platform::TControl& Control(const std::string& name) {
    platform::TControl* control = form_->FindControl(name);
    EXPECT_NE(control, nullptr) << name;
    return *control;
  }
  // Sends the press alone, without a release. That is enough for Tab, Escape and Return, but Space
  // clicks a button on its release and needs both events. The target is looked up on every call,
  // so a row of presses follows the focus as it moves.
  void PressKey(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    QWidget* target = Window()->focusWidget() ? Window()->focusWidget() : Window();
    QKeyEvent press(QEvent::KeyPress, key, modifiers);
    QApplication::sendEvent(target, &press);
  }

  // The order matters: the guard saves the game state before the window exists and restores it
  // after the window is gone. The window comes last, so the responder is in place for its whole
  // life.
  pelmo_test::GameStateGuard guard_;
  std::vector<std::string> questions_;
  bool answer_ = false;
  platform::ScopedDialogResponder responder_{[this](platform::DialogKind, const std::string& text) {
    questions_.push_back(text);
    return answer_;
  }};
  std::unique_ptr<TForm1> form_ = std::make_unique<TForm1>();
};

TEST_F(WindowTest, ControlsStandAtTheirDesignedPlaces) {
  struct Place {
    const char* name;
    int left, top, width, height;
    bool visible;
  };
  // Some controls share one place on purpose: Button2 and Button6 are both at 616, 352 with the
  // same size, and Image60 and Image61 coincide too. Moving one of a pair means moving the other.
  const Place places[] = {
      {"Image1", 952, 80, 81, 97, false},    {"Image32", 896, 184, 81, 97, false},
      {"Image9", 952, 288, 81, 97, false},   {"Image24", 896, 392, 81, 97, false},
      {"Image33", 768, 288, 33, 33, false},  {"Image37", 0, 0, 545, 521, false},
      {"Image38", 56, 40, 81, 97, false},    {"Image60", 584, 40, 81, 97, false},
      {"Image61", 584, 40, 81, 97, false},   {"Image62", 608, 40, 81, 97, false},
      {"Image69", 776, 40, 81, 97, false},   {"Image70", 800, 160, 81, 97, false},
      {"Image71", 80, 136, 209, 193, false}, {"Image72", 80, 136, 177, 225, false},
      {"Button1", 832, 40, 121, 33, true},   {"Button2", 616, 352, 97, 25, true},
      {"Button3", 912, 496, 65, 25, true},   {"Button4", 440, 496, 59, 25, false},
      {"Button5", 600, 312, 137, 25, true},  {"Button6", 616, 352, 97, 25, true},
      {"Button7", 624, 312, 113, 25, true},  {"Label1", 816, 264, 52, 19, true},
  };
  for (const Place& p : places) {
    const platform::TControl& c = Control(p.name);
    EXPECT_EQ(c.Left(), p.left) << p.name;
    EXPECT_EQ(c.Top(), p.top) << p.name;
    EXPECT_EQ(c.Width(), p.width) << p.name;
    EXPECT_EQ(c.Height(), p.height) << p.name;
    EXPECT_EQ(c.Visible(), p.visible) << p.name;
  }
  // 72 pictures, 7 buttons and 3 labels make 82. A new control on the form changes this number.
  EXPECT_EQ(form_->Controls().size(), 82u);
  EXPECT_EQ(Window()->windowTitle(), "PELMO");
  form_->ShowAndFocus();
  // The farthest edges in the table are 952 + 81 = 1033 to the right and 496 + 25 = 521 at the
  // bottom, so a viewport of this size shows the whole design without scrolling.
  EXPECT_GE(ScrollArea().viewport()->width(), 1034);
  EXPECT_GE(ScrollArea().viewport()->height(), 522);
  EXPECT_EQ(form_->Label2->Caption(), "   is troef ! ");
  EXPECT_EQ(form_->Label1->Caption(), std::string(13, ' '));
  EXPECT_EQ(form_->Button5->Caption(), "klaar met angrijpen");
}

TEST_F(WindowTest, LaterPicturesAndButtonsLieOnTop) {
  // Overlapping faces: the higher number wins the overlap.
  form_->Image3->SetLeft(100);
  form_->Image3->SetTop(400);
  form_->Image12->SetLeft(140);
  form_->Image12->SetTop(400);
  form_->Image3->Show();
  form_->Image12->Show();
  // Image3 spans x from 100 to 180 and Image12 from 140 to 220. So 150 lies in both and shows
  // which one wins, while 120 lies in Image3 alone.
  EXPECT_EQ(form_->ControlAt(150, 450), form_->Image12);
  EXPECT_EQ(form_->ControlAt(120, 450), form_->Image3);
  // The rules panel covers faces, but the face-down row and buttons lie over it.
  form_->Image37->Show();
  EXPECT_EQ(form_->ControlAt(150, 450), form_->Image37);
  form_->Image38->Show();
  EXPECT_EQ(form_->ControlAt(60, 50), form_->Image38);
  form_->Button4->Show();
  EXPECT_EQ(form_->ControlAt(450, 500), form_->Button4);
  // The defence pair over the attack pair.
  EXPECT_EQ(form_->ControlAt(620, 360), form_->Button6);
  // Button5 starts at x 600 and Button7 at 624, and both end at 736. So 700 tests the overlap and
  // 605 the strip that only Button5 covers.
  EXPECT_EQ(form_->ControlAt(700, 320), form_->Button7);
  EXPECT_EQ(form_->ControlAt(605, 320), form_->Button5);
}

// ControlAt is the form's own answer to what lies at a point, while childAt is Qt's, which decides
// where a real mouse click goes. If the two orders drift apart, tests that click through ControlAt
// no longer act like a player's mouse.
TEST_F(WindowTest, ThePlatformStacksWidgetsInTheSameOrder) {
  form_->Image5->SetLeft(100);
  form_->Image5->SetTop(400);
  form_->Image5->Show();
  form_->Image37->Show();
  form_->Button4->Show();
  EXPECT_EQ(form_->Canvas().childAt(120, 420), &form_->Image37->Widget());
  EXPECT_EQ(form_->Canvas().childAt(450, 500), &form_->Button4->Widget());
  EXPECT_EQ(form_->Canvas().childAt(620, 360), &form_->Button6->Widget());
}

TEST_F(WindowTest, EscapePressesTheDefenceThrowOnlyWhileVisibleAndEnabled) {
  int presses = 0;
  // A counter as the handler shows whether the key got through, without a dealt game.
  form_->Button6->SetOnClick([&] { ++presses; });
  form_->Button6->SetEnabled(false);
  PressKey(Qt::Key_Escape);
  EXPECT_EQ(presses, 0) << "disabled";
  form_->Button6->SetEnabled(true);
  PressKey(Qt::Key_Escape, Qt::ShiftModifier);
  PressKey(Qt::Key_Escape, Qt::ControlModifier);
  EXPECT_EQ(presses, 0) << "with Shift or Ctrl";
  PressKey(Qt::Key_Escape);
  EXPECT_EQ(presses, 1);
  // The button is still enabled here, so only its being hidden can hold the key back.
  form_->Button6->Hide();
  PressKey(Qt::Key_Escape);
  EXPECT_EQ(presses, 1) << "hidden";
}

// Button2 and Button5 are disabled and Button4 is hidden by design, which leaves a ring of four:
// 1, 3, 6, 7. The focus is noted before each Tab, so the fourth Tab closes the ring. Backtab from
// the first button must then reach the last.
TEST_F(WindowTest, TabMovesThroughVisibleEnabledButtonsInTabOrder) {
  form_->Button2->SetEnabled(false);
  form_->Button5->SetEnabled(false);
  form_->ShowAndFocus();
  std::vector<QWidget*> seen;
  for (int i = 0; i < 4; ++i) {
    seen.push_back(Window()->focusWidget());
    PressKey(Qt::Key_Tab);
  }
  const std::vector<QWidget*> expected = {&form_->Button1->Widget(), &form_->Button3->Widget(),
                                          &form_->Button6->Widget(), &form_->Button7->Widget()};
  EXPECT_EQ(seen, expected);
  EXPECT_EQ(Window()->focusWidget(), &form_->Button1->Widget()) << "round to the first again";
  PressKey(Qt::Key_Backtab, Qt::ShiftModifier);
  EXPECT_EQ(Window()->focusWidget(), &form_->Button7->Widget());
}

TEST_F(WindowTest, SpaceAndEnterPressTheFocusedButton) {
  int presses = 0;
  form_->Button1->SetOnClick([&] { ++presses; });
  form_->ShowAndFocus();
  ASSERT_EQ(Window()->focusWidget(), &form_->Button1->Widget());
  PressKey(Qt::Key_Return);
  // Qt clicks a button when Space is released, so press and release are both sent. Return has
  // already counted once from its press alone, which makes two.
  QKeyEvent spacePress(QEvent::KeyPress, Qt::Key_Space, Qt::NoModifier, " ");
  QKeyEvent spaceRelease(QEvent::KeyRelease, Qt::Key_Space, Qt::NoModifier, " ");
  QApplication::sendEvent(&form_->Button1->Widget(), &spacePress);
  QApplication::sendEvent(&form_->Button1->Widget(), &spaceRelease);
  EXPECT_EQ(presses, 2);
}

TEST_F(WindowTest, CloseAsksAndClosesOnlyOnYes) {
  form_->ShowAndFocus();
  // The answer No has to be tried first, since Yes leaves the window closed.
  answer_ = false;
  form_->Button3->Click();
  EXPECT_EQ(questions_, std::vector<std::string>{"Wil jij het programma sluiten?"});
  EXPECT_FALSE(form_->Closed());
  answer_ = true;
  form_->Button3->Click();
  EXPECT_TRUE(form_->Closed());
}

TEST_F(WindowTest, RulesPanelOkHidesPanelAndButton) {
  // Both are hidden by design. Unless they are shown first, the checks below would pass even if
  // the click did nothing.
  form_->Image37->Show();
  form_->Button4->Show();
  form_->Button4->Click();
  EXPECT_FALSE(form_->Image37->Visible());
  EXPECT_FALSE(form_->Button4->Visible());
}

TEST_F(WindowTest, AHandOfFourteenCardsCanBeScrolledTo) {
  form_->ShowAndFocus();
  // The card's left edge is at 1050 and its right edge at 1131, beyond the designed width of 1033.
  // The canvas has to grow to hold it, or the scroll bar could not reach it. Once the card is
  // hidden the canvas must shrink again, or an empty stretch would stay scrollable.
  form_->Image20->SetLeft(75 * 14);
  form_->Image20->SetTop(400);
  form_->Image20->Show();
  EXPECT_GE(form_->Canvas().width(), 75 * 14 + 81);
  EXPECT_TRUE(ScrollArea().horizontalScrollBar()->maximum() > 0);
  form_->Image20->Hide();
  EXPECT_EQ(ScrollArea().horizontalScrollBar()->maximum(), 0);
}

TEST_F(WindowTest, ScreenReadersHearEveryCardAndButton) {
  // A control without an accessible interface gives an empty string, so it fails the checks below
  // instead of crashing the test.
  const auto spoken = [](platform::TControl* control) {
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(&control->Widget());
    return accessible ? accessible->text(QAccessible::Name).toStdString() : std::string();
  };
  struct Name {
    platform::TControl* control;
    const char* name;
  };
  // The faces run in eights from seven to ace: ruiten from 1, harten from 9, klaveren from 17,
  // schoppen from 25. Image13 is thus the fifth harten card, the boer.
  const Name names[] = {
      {form_->Image1, "ruiten zeven"},         {form_->Image13, "harten boer"},
      {form_->Image22, "klaveren vrouw"},      {form_->Image32, "schoppen aas"},
      {form_->Image15, "harten heer"},         {form_->Image38, "dichte kaart"},
      {form_->Image69, "dichte kaart"},        {form_->Image35, "troef klaveren"},
      {form_->Button5, "klaar met angrijpen"}, {form_->Button1, "Start"},
  };
  for (const Name& n : names) EXPECT_EQ(spoken(n.control), n.name);
  for (int k = 1; k <= 72; ++k) EXPECT_FALSE(spoken(form_->ImageNo(k)).empty()) << k;
  // The spoken name must follow the caption, because the status line changes its text during a
  // game.
  form_->Label3->SetCaption("Jij bent aan de beurt!");
  EXPECT_EQ(spoken(form_->Label3), "Jij bent aan de beurt!");
}

TEST_F(WindowTest, TheWindowIsGreenWithAnEmptyYellowCounter) {
  form_->ShowAndFocus();
  const QImage shot = Window()->grab().toImage();
  EXPECT_EQ(shot.pixelColor(300, 300), QColor(0, 128, 0));
  // The middle of Label1, which is 52 by 19 at 816, 264. Its caption is only spaces, so no letter
  // can colour the pixel that is read.
  EXPECT_EQ(shot.pixelColor(816 + 26, 264 + 9), QColor(255, 255, 0));
  EXPECT_EQ(shot.pixelColor(443 + 100, 504 + 8), QColor(0, 128, 0)) << "empty status line";
}

}  // namespace

// The keyboard in a dealt game: Escape is the defence "werpen", and nothing else.
class DealtWindowTest : public WindowTest {
 protected:
  // The base class has already built the window. The pictures, the deck and the starting values
  // must be ready before Button1 deals, and the pinned talon has to live until that click. It ends
  // with the constructor, when the cards are already dealt.
  DealtWindowTest() {
    pelmo::BindPictures();
    pelmo_test::LoadStandardDeck();
    pelmo::SetInitialValues();
    pelmo::DisablePlayButtons();
    form_->ShowAndFocus();
    pelmo_test::PinnedTalon talon(
        pelmo_test::TalonOf(pelmo_test::Cards({"H7", "D8", "C9", "S10", "HB", "DD", "H9", "D7",
                                               "C7", "S7", "CK", "HA"}),
                            pelmo_test::Card("SA")));
    form_->Button1->Click();
  }
  // A card's number is also the number of its picture, so a name such as "H7" leads straight to
  // the control to click.
  platform::TImage* Face(std::string_view card) { return form_->ImageNo(pelmo_test::Card(card)); }
  // Only the first TableCount entries of TableCards count as lying on the table.
  std::vector<int> Table() { return pelmo_test::Numbers(pelmo::TableCards, pelmo::TableCount); }
};

TEST_F(DealtWindowTest, EscapeBeatsWithTheSelectedCardOnlyInTheDefence) {
  // A card is selected before Escape is pressed, so an empty table shows that the phase of the
  // game stops the throw, not a missing card.
  Face("H7")->Click();
  PressKey(Qt::Key_Escape);
  EXPECT_TRUE(Table().empty()) << "during the attack Escape does nothing";
  form_->Button2->Click();  // H7, beaten by H9
  form_->Button5->Click();  // the computer leads D7
  ASSERT_EQ(Table(), pelmo_test::Cards({"D7"}));
  PressKey(Qt::Key_Escape);
  EXPECT_EQ(Table(), pelmo_test::Cards({"D7"})) << "no card selected: the throw is disabled";

  // D8 can beat the D7 that was led, so with plain Escape the throw would succeed. Only the
  // modifier can be what stops the next two presses.
  Face("D8")->Click();
  PressKey(Qt::Key_Escape, Qt::ShiftModifier);
  PressKey(Qt::Key_Escape, Qt::ControlModifier);
  EXPECT_EQ(Table(), pelmo_test::Cards({"D7"})) << "Shift+Escape and Ctrl+Escape do nothing";
  PressKey(Qt::Key_Escape);
  // One key press runs the player's throw and the computer's answer: D8 goes on D7, then the
  // computer adds C7, a seven like the D7 already there.
  EXPECT_EQ(Table(), pelmo_test::Cards({"D7", "D8", "C7"})) << "beaten, and C7 thrown in";
  EXPECT_EQ(Face("D8")->Top(), 220);
  EXPECT_EQ(Face("D8")->Left(), 40);
}

TEST_F(WindowTest, TheAccessibilityTreeTellsWhatEachControlIs) {
  const auto describe = [](platform::TControl* control) {
    return QAccessible::queryAccessibleInterface(&control->Widget());
  };
  struct Expected {
    platform::TControl* control;
    QAccessible::Role role;
    bool pressable;
  };
  const Expected table[] = {
      {form_->Image13, QAccessible::Button, true},      // a face: clicking it selects the card
      {form_->Image38, QAccessible::Graphic, false},    // face down
      {form_->Image70, QAccessible::Graphic, false},    // the talon
      {form_->Image34, QAccessible::Graphic, false},    // a trump symbol
      {form_->Label1, QAccessible::StaticText, false},  // the counter
      {form_->Label2, QAccessible::StaticText, false},  // the trump label
      {form_->Label3, QAccessible::StatusBar, false},   // the status line
      {form_->Button1, QAccessible::Button, true},
  };
  for (const Expected& e : table) {
    QAccessibleInterface* a = describe(e.control);
    ASSERT_NE(a, nullptr) << e.control->Name();
    EXPECT_EQ(a->role(), e.role) << e.control->Name();
    QAccessibleActionInterface* actions = a->actionInterface();
    // A control with no action interface counts as not pressable, so the pictures that only show
    // something need not offer one.
    const bool pressable =
        actions && actions->actionNames().contains(QAccessibleActionInterface::pressAction());
    EXPECT_EQ(pressable, e.pressable) << e.control->Name();
  }
  // The window must be shown first, as everything in an unshown window is invisible. Only then
  // does the hidden Image13 differ from Label2.
  form_->ShowAndFocus();
  EXPECT_TRUE(describe(form_->Image13)->state().invisible) << "hidden: not showing";
  EXPECT_FALSE(describe(form_->Label2)->state().invisible);
}

TEST_F(WindowTest, PressingACardOverTheAccessibilityBusIsAQueuedClick) {
  int clicks = 0;
  form_->Image13->SetOnClick([&] { ++clicks; });
  form_->Image13->Show();
  QAccessibleInterface* card = QAccessible::queryAccessibleInterface(&form_->Image13->Widget());
  // The action only queues the click, so the count is still 0 when it returns and becomes 1 once
  // the event loop runs. If it clicked directly, a handler that opens a box would keep the screen
  // reader's call waiting until the box is answered.
  card->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
  EXPECT_EQ(clicks, 0) << "the call returns before the click runs: it may open a box";
  QCoreApplication::processEvents();
  EXPECT_EQ(clicks, 1);
}
