// The platform's controls through real Qt mouse and key events: what makes a click, what a
// hidden or disabled control does, labels sizing themselves, and the form's hit-testing.
#include "formwindow.h"

#include <QFontMetrics>
#include <QPushButton>
#include <QTest>
#include <QWidget>

#include <gtest/gtest.h>

#include <string>

#include "dialogs.h"

namespace platform {
namespace {

// Puts two pictures, a label and a button at fixed places on a form that is already shown, and
// drives them with Qt events sent to a control's own widget or with direct calls on the form and
// its controls. The handlers set in the constructor count clicks on Image1 and Button1, while
// Image2 is left without one. The counts add up within a test, so each expectation is a running
// total. gtest builds a new fixture for each test, which starts them at zero again.
class ControlsTest : public testing::Test {
 protected:
  // Runs after the members below are initialised, so the references are bound and the counters are
  // zero before a handler can touch them.
  ControlsTest() {
    image.SetOnClick([this] { ++imageClicks; });
    button.SetOnClick([this] { ++buttonClicks; });
    form.SetPlacement(0, 0, 400, 300);
    form.ShowAndFocus();
  }

  // Called from the member initialisers, before the later members exist, so it must not read any
  // member. The size is in pixels, which keeps text widths apart from the screen's resolution
  // setting.
  QFont LabelFont() const {
    QFont font(QStringLiteral("Liberation Sans"));
    font.setPixelSize(16);
    font.setBold(true);
    return font;
  }

  // Must stay the first member: members are initialised in the order they are declared, and the
  // references below come from this form's Add.
  TForm form;
  TImage& image = form.Add<TImage>("Image1", 10, 10, 80, 90);
  TImage& neighbour = form.Add<TImage>("Image2", 200, 10, 80, 90);
  TLabel& label = form.Add<TLabel>("Label1", 10, 200, 52, 19, std::string(13, ' '), LabelFont(),
                                   QColor(255, 255, 0));
  TButton& button = form.Add<TButton>("Button1", 300, 200, 80, 25, "Start", LabelFont());
  int imageClicks = 0, buttonClicks = 0;
};

TEST_F(ControlsTest, APictureIsClickedByAPressAndAReleaseOnIt) {
  QWidget& view = image.Widget();
  QTest::mouseClick(&view, Qt::LeftButton, {}, QPoint(40, 40));
  EXPECT_EQ(imageClicks, 1);

  // The points are in the picture's own coordinates, where columns run from 0 to 79, so a release
  // at 120 falls outside. QTest still delivers it to this widget.
  QTest::mousePress(&view, Qt::LeftButton, {}, QPoint(40, 40));
  QTest::mouseRelease(&view, Qt::LeftButton, {}, QPoint(120, 40));  // dragged off the picture
  EXPECT_EQ(imageClicks, 1) << "released outside";

  QTest::mouseClick(&view, Qt::RightButton, {}, QPoint(40, 40));
  EXPECT_EQ(imageClicks, 1) << "right button";

  // No left press is open here: the one above ended with its release outside. If that release had
  // left the press standing, this one would count as a click.
  QTest::mouseRelease(&view, Qt::LeftButton, {}, QPoint(40, 40));
  EXPECT_EQ(imageClicks, 1) << "a release without a press";

  QTest::mousePress(&view, Qt::LeftButton, {}, QPoint(40, 40));
  QTest::mouseRelease(&view, Qt::LeftButton, {}, QPoint(79, 89));  // the last pixel inside
  EXPECT_EQ(imageClicks, 2);
}

TEST_F(ControlsTest, APictureWithoutAHandlerStillTakesItsClicks) {
  neighbour.SetLeft(50);  // lies over the right part of Image1
  // With its left edge at 50, Image2 covers columns 50 to 129 and Image1 10 to 89. The point (10,
  // 10) in Image2 is (60, 20) on the form, where both lie, and the click must not fall through to
  // Image1.
  QTest::mouseClick(&neighbour.Widget(), Qt::LeftButton, {}, QPoint(10, 10));
  EXPECT_EQ(imageClicks, 0);
  EXPECT_EQ(form.ControlAt(60, 20), &neighbour);
  EXPECT_EQ(form.ControlAt(20, 20), &image);
}

TEST_F(ControlsTest, ControlAtFindsTheTopmostVisibleControl) {
  neighbour.SetLeft(50);
  EXPECT_EQ(form.ControlAt(60, 20), &neighbour);
  neighbour.Hide();
  EXPECT_EQ(form.ControlAt(60, 20), &image);
  image.Hide();
  // With both pictures hidden nothing is left at this point, and the form itself is not given as
  // an answer.
  EXPECT_EQ(form.ControlAt(60, 20), nullptr);
  EXPECT_EQ(form.ControlAt(310, 210), &button);
  EXPECT_EQ(form.ControlAt(399, 299), nullptr);
}

TEST_F(ControlsTest, AButtonTakesClicksAndKeysOnlyWhileVisibleAndEnabled) {
  // The cast is unchecked, so it holds only as long as the button's widget really is a
  // QPushButton.
  auto& view = static_cast<QPushButton&>(button.Widget());
  QTest::mouseClick(&view, Qt::LeftButton);
  EXPECT_EQ(buttonClicks, 1);
  view.setFocus();
  QTest::keyClick(&view, Qt::Key_Space);
  QTest::keyClick(&view, Qt::Key_Return);
  // Qt marks the keypad's Enter with KeypadModifier. That must not count as a held modifier, or
  // this key would be turned away as Shift+Enter is below.
  QTest::keyClick(&view, Qt::Key_Enter, Qt::KeypadModifier);
  EXPECT_EQ(buttonClicks, 4);
  QTest::keyClick(&view, Qt::Key_Return, Qt::ShiftModifier);
  EXPECT_EQ(buttonClicks, 4) << "Shift+Enter";

  button.SetEnabled(false);
  QTest::mouseClick(&view, Qt::LeftButton);
  // A direct call passes by Qt's own refusal of input to a disabled widget, so this checks that
  // Click looks at the state itself.
  button.Click();
  EXPECT_EQ(buttonClicks, 4) << "disabled";

  button.SetEnabled(true);
  button.Hide();
  button.Click();
  EXPECT_EQ(buttonClicks, 4) << "hidden but enabled";
  button.Show();
  button.Click();
  EXPECT_EQ(buttonClicks, 5);
}

TEST_F(ControlsTest, EscapePressesTheCancelButtonOnlyWithoutModifiers) {
  form.SetCancelButton(&button);
  QWidget& window = form.Widget();
  // The key goes to the window and not to the button, so only the form's cancel rule can turn it
  // into a click.
  QTest::keyClick(&window, Qt::Key_Escape);
  EXPECT_EQ(buttonClicks, 1);
  for (auto modifier : {Qt::ShiftModifier, Qt::ControlModifier, Qt::AltModifier}) {
    QTest::keyClick(&window, Qt::Key_Escape, modifier);
  }
  EXPECT_EQ(buttonClicks, 1);
  button.SetEnabled(false);
  QTest::keyClick(&window, Qt::Key_Escape);
  // Enabled again before it is hidden, so that each Escape meets just one obstacle: first a
  // visible disabled button, then an enabled hidden one.
  button.SetEnabled(true);
  button.Hide();
  QTest::keyClick(&window, Qt::Key_Escape);
  EXPECT_EQ(buttonClicks, 1) << "disabled, then hidden";
}

TEST_F(ControlsTest, ALabelSizesItselfToItsTextAndKeepsItsLeftEdge) {
  EXPECT_EQ(label.Width(), 52) << "the designed size until the first text";
  const QFontMetrics metrics(LabelFont());
  // Captions hold one Latin-1 byte for each character, hence \xE4 and fromLatin1 in the
  // measurement. The short text after the long ones shows that the label shrinks as well as grows.
  for (const std::string text : {"12/32", "Jij bent aan de beurt!", "k\xE4rtchen", "7/32"}) {
    label.SetCaption(text);
    EXPECT_EQ(label.Width(), metrics.horizontalAdvance(QString::fromLatin1(text))) << text;
    EXPECT_EQ(label.Left(), 10);
    EXPECT_EQ(label.Caption(), text);
  }
  label.SetCaption("");
  EXPECT_EQ(label.Width(), 4) << "an empty label keeps a small box";
  EXPECT_GE(label.Height(), metrics.height());
}

TEST_F(ControlsTest, FocusGoesToTheFirstVisibleEnabledButton) {
  TButton& second = form.Add<TButton>("Button2", 300, 240, 80, 25, "close", LabelFont());
  // Qt does not show a child added to a window that is already visible, and a hidden button would
  // be passed over in the search for the first one.
  second.Show();  // made after the window was shown
  button.SetEnabled(false);
  form.FocusFirstButton();
  EXPECT_EQ(form.Widget().focusWidget(), &second.Widget());
  button.SetEnabled(true);
  form.FocusFirstButton();
  EXPECT_EQ(form.Widget().focusWidget(), &button.Widget());
}

// Qt would move the focus to the next button when the focused one is disabled or hidden; it
// stays, takes no Space or Enter meanwhile, is live again when it can be pressed, and Tab goes
// on from it.
TEST_F(ControlsTest, TheFocusStaysOnADisabledOrHiddenButton) {
  TButton& next = form.Add<TButton>("Button2", 300, 240, 80, 25, "close", LabelFont());
  int nextClicks = 0;
  next.SetOnClick([&] { ++nextClicks; });
  next.Show();
  // Looks up Qt's focus widget at each key, so a key follows the focus if Qt has moved it.
  const auto key = [this](Qt::Key k) { QTest::keyClick(form.Widget().focusWidget(), k); };
  for (bool hide : {false, true}) {
    form.FocusFirstButton();
    ASSERT_EQ(form.FocusedButton(), &button);
    hide ? button.Hide() : button.SetEnabled(false);
    EXPECT_EQ(form.FocusedButton(), &button) << (hide ? "hidden" : "disabled");
    key(Qt::Key_Space);
    key(Qt::Key_Return);
    // The sum catches a press of either button: the focused one answering while it can't be
    // pressed, or the next one having taken over the focus.
    EXPECT_EQ(buttonClicks + nextClicks, 0) << (hide ? "hidden" : "disabled");
    hide ? button.Show() : button.SetEnabled(true);
    key(Qt::Key_Space);
    EXPECT_EQ(buttonClicks, 1) << (hide ? "shown again" : "enabled again");
    hide ? button.Hide() : button.SetEnabled(false);
    key(Qt::Key_Tab);
    EXPECT_EQ(form.FocusedButton(), &next) << (hide ? "hidden" : "disabled");
    // Clears what this round left behind: the count, and whichever of the two states was set. The
    // focus, now on Button2, goes back at the top of the loop.
    buttonClicks = 0;
    button.Show();
    button.SetEnabled(true);
  }
}

TEST_F(ControlsTest, ClosingTheFormIsRecorded) {
  EXPECT_TRUE(form.Visible());
  form.Close();
  EXPECT_TRUE(form.Closed());
  EXPECT_FALSE(form.Visible());
}

TEST(RunHandlerTest, AnErrorEndsInTheErrorBoxWithAFullStop) {
  std::vector<std::string> errors;
  // Records error boxes only, so a dialog of another kind would not show up in the list. The list
  // is declared first because the responder refers to it.
  ScopedDialogResponder responder([&](DialogKind kind, const std::string& text) {
    if (kind == DialogKind::Error) errors.push_back(text);
    return true;
  });
  TForm form;
  TImage& image = form.Add<TImage>("Image1", 0, 0, 10, 10);
  image.SetOnClick([] { throw std::runtime_error("Datei nicht gefunden"); });
  // The exception must not leave Click. Its text reaches the error box with a full stop added,
  // which the thrown text lacks.
  image.Click();
  EXPECT_EQ(errors, std::vector<std::string>{"Datei nicht gefunden."});
}

}  // namespace
}  // namespace platform
