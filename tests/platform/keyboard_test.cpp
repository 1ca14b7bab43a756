// The desktop's side of the window's keyboard: Qt's key events as the rule's keys, and the
// rule's focus as Qt's, also for a hidden button while its window is left and entered again.
#include "keyboard.h"

#include <QApplication>
#include <QKeyEvent>
#include <QTest>
#include <QWidget>

#include <gtest/gtest.h>

#include "formwindow.h"

namespace platform {
namespace {

// Checks first, on events built by hand, how a Qt key becomes the rule's key and modifiers, and
// then, in a real window with three buttons, that Qt's focus follows the rule's. The window tests
// send their keys to the window, not to a button, so the form decides where each goes. A click
// leaves the button's name behind for the test to compare.
TEST(QtKeysTest, EachQtKeyIsTheRulesKey) {
  // The flags in held stand in the order shift, ctrl, alt, meta, and those left out are false.
  struct Row {
    Qt::Key qt;
    Qt::KeyboardModifiers modifiers;
    const char* text;
    ui::Key key;
    ui::Modifiers held;
  };
  // Backtab means Tab with Shift even when Qt reports no modifier, and the keypad's mark is
  // dropped. A letter may be known by its text alone, as in the row with Key_unknown, while a
  // digit's text does not make it one.
  const Row rows[] = {
      {Qt::Key_Tab, Qt::NoModifier, "\t", ui::Key::Tab, {}},
      {Qt::Key_Backtab, Qt::ShiftModifier, "", ui::Key::Tab, {true}},
      {Qt::Key_Backtab, Qt::NoModifier, "", ui::Key::Tab, {true}},
      {Qt::Key_Tab, Qt::ControlModifier, "", ui::Key::Tab, {false, true}},
      {Qt::Key_Space, Qt::NoModifier, " ", ui::Key::Space, {}},
      {Qt::Key_Return, Qt::NoModifier, "\r", ui::Key::Enter, {}},
      {Qt::Key_Enter, Qt::KeypadModifier, "\r", ui::Key::Enter, {}},
      {Qt::Key_Escape, Qt::AltModifier, "", ui::Key::Escape, {false, false, true}},
      {Qt::Key_Left, Qt::NoModifier, "", ui::Key::Left, {}},
      {Qt::Key_Right, Qt::MetaModifier, "", ui::Key::Right, {false, false, false, true}},
      {Qt::Key_Home, Qt::NoModifier, "", ui::Key::Home, {}},
      {Qt::Key_End, Qt::NoModifier, "", ui::Key::End, {}},
      {Qt::Key_Up, Qt::ShiftModifier, "", ui::Key::Up, {true}},
      {Qt::Key_Down, Qt::NoModifier, "", ui::Key::Down, {}},
      {Qt::Key_J, Qt::NoModifier, "j", ui::Key::Letter, {}},
      {Qt::Key_unknown, Qt::NoModifier, "\xe4", ui::Key::Letter, {}},  // a letter outside A to Z
      {Qt::Key_F1, Qt::NoModifier, "", ui::Key::Other, {}},
      {Qt::Key_1, Qt::NoModifier, "1", ui::Key::Other, {}},
  };
  for (const Row& row : rows) {
    const QKeyEvent event(QEvent::KeyPress, row.qt, row.modifiers, QString::fromLatin1(row.text));
    SCOPED_TRACE(row.qt);
    EXPECT_EQ(RuleKey(event), row.key);
    const ui::Modifiers held = RuleModifiers(event);
    EXPECT_EQ(held.shift, row.held.shift);
    EXPECT_EQ(held.ctrl, row.held.ctrl);
    EXPECT_EQ(held.alt, row.held.alt);
    EXPECT_EQ(held.meta, row.held.meta);
  }
}

// The buttons are added from left to right, which is also their Tab order. Only the last clicked
// name is kept, and it is empty until the first click.
class QtFocusTest : public testing::Test {
 protected:
  QtFocusTest() {
    for (TButton* button : {&first, &second, &third}) {
      button->SetOnClick([this, button] { pressed = button->Name(); });
    }
    form.SetPlacement(0, 0, 300, 60);
    form.ShowAndFocus();
    // A widget reports hasFocus only in the active window, so showing the form is not enough for
    // these tests.
    Activate(form.Widget());
  }
  static void Activate(QWidget& window) {
    window.activateWindow();
    // Activation comes from the window system as an event, so it has to be processed before the
    // focus is looked at.
    QApplication::processEvents();
  }
  void Key(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    QTest::keyClick(&form.Widget(), key, modifiers);
  }

  TForm form;
  TButton& first = form.Add<TButton>("Button1", 10, 10, 80, 25, "one", QFont());
  TButton& second = form.Add<TButton>("Button2", 100, 10, 80, 25, "two", QFont());
  TButton& third = form.Add<TButton>("Button3", 190, 10, 80, 25, "three", QFont());
  std::string pressed;
};

TEST_F(QtFocusTest, QtsFocusIsOnTheFocusedButtonWhileItCanBePressed) {
  EXPECT_EQ(form.Widget().focusWidget(), &first.Widget());
  Key(Qt::Key_Tab);
  EXPECT_EQ(form.FocusedButton(), &second);
  EXPECT_EQ(form.Widget().focusWidget(), &second.Widget());
  // Two steps back from Button2: the first lands on Button1, the second goes round the start to
  // Button3.
  Key(Qt::Key_Backtab, Qt::ShiftModifier);
  Key(Qt::Key_Backtab, Qt::ShiftModifier);
  EXPECT_EQ(form.Widget().focusWidget(), &third.Widget());
  second.SetEnabled(false);
  Key(Qt::Key_Tab);
  EXPECT_EQ(form.Widget().focusWidget(), &first.Widget()) << "past the greyed one";
  Key(Qt::Key_Space);
  EXPECT_EQ(pressed, "Button1");
}

// Qt would give the focus of a window entered again to the next button when the focused one is
// hidden; the focus stays with its button, and Qt's comes back to it once it shows.
TEST_F(QtFocusTest, AHiddenFocusedButtonShownAgainTakesQtsFocusBack) {
  Key(Qt::Key_Tab);
  ASSERT_EQ(form.FocusedButton(), &second);
  second.Hide();
  QWidget other;
  other.show();
  // Leaving the window and entering it again is what makes Qt choose a focus widget anew, while
  // the button that had the focus is hidden.
  Activate(other);
  Activate(form.Widget());
  // Without an active window hasFocus is false for every widget, so the checks below would fail or
  // pass for the wrong reason.
  if (!form.Widget().isActiveWindow()) GTEST_SKIP() << "this platform activates no window";
  EXPECT_EQ(form.FocusedButton(), &second);
  EXPECT_FALSE(third.Widget().hasFocus()) << "Qt's choice of the next button";
  Key(Qt::Key_Space);
  EXPECT_EQ(pressed, "") << "the hidden button takes no key";
  second.Show();
  // Nothing but Show comes before this, so showing the button must itself bring Qt's focus back.
  EXPECT_TRUE(second.Widget().hasFocus());
  Key(Qt::Key_Space);
  EXPECT_EQ(pressed, "Button2");
}

}  // namespace
}  // namespace platform
