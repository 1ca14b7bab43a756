// The form's keys and focus on the desktop: Qt's key and mouse events go to the window's
// keyboard rule, and the rule's focus comes back as Qt's, on the focused button while it can be
// pressed; while it is hidden the frames hold Qt's focus for it.
#include "keyboard.h"

#include <QKeyEvent>
#include <QWidget>

#include "formwindow.h"
#include "frames.h"

namespace platform {

ui::Key RuleKey(const QKeyEvent& event) {
  switch (event.key()) {
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
      return ui::Key::Tab;
    case Qt::Key_Space:
      return ui::Key::Space;
    case Qt::Key_Return:
    case Qt::Key_Enter:
      return ui::Key::Enter;
    case Qt::Key_Escape:
      return ui::Key::Escape;
    case Qt::Key_Left:
      return ui::Key::Left;
    case Qt::Key_Right:
      return ui::Key::Right;
    case Qt::Key_Home:
      return ui::Key::Home;
    case Qt::Key_End:
      return ui::Key::End;
    case Qt::Key_Up:
      return ui::Key::Up;
    case Qt::Key_Down:
      return ui::Key::Down;
    default:
      break;
  }
  const bool letter = (event.key() >= Qt::Key_A && event.key() <= Qt::Key_Z) ||
                      (event.text().size() == 1 && event.text().at(0).isLetter());
  return letter ? ui::Key::Letter : ui::Key::Other;
}

ui::Modifiers RuleModifiers(const QKeyEvent& event) {
  const Qt::KeyboardModifiers held = event.modifiers();
  return {held.testFlag(Qt::ShiftModifier) || event.key() == Qt::Key_Backtab,
          held.testFlag(Qt::ControlModifier), held.testFlag(Qt::AltModifier),
          held.testFlag(Qt::MetaModifier)};
}

bool TForm::WindowActive() const { return Widget().isActiveWindow(); }

void TForm::FocusFirstButton() {
  keyboard_.FocusFirstButton();
  FollowFocus(Qt::TabFocusReason);
}

// A key in the window, before any control sees it; false leaves it to Qt.
bool TForm::KeyEvent(QKeyEvent& event) {
  const ui::Key key = RuleKey(event);
  // A key the window leaves is Qt's, but a focused button must not press itself with it.
  if (!KeyPress(key, RuleModifiers(event))) return ui::PressesButton(key);
  event.accept();
  return true;
}

// A mouse button went down on the widget, before it sees the press. Qt gives the focus for a
// press from the window system only, not for one a program sends; so does the form.
void TForm::MouseEvent(QObject* watched, bool fromWindowSystem) {
  const TControl* under = nullptr;
  for (const auto& control : controls_) {
    if (fromWindowSystem && &control->Widget() == watched) under = control.get();
  }
  MousePress(under);
}

void TForm::FocusMoved(ui::FocusMove how) {
  switch (how) {
    case ui::FocusMove::Forward:
      return FollowFocus(Qt::TabFocusReason);
    case ui::FocusMove::Backward:
      return FollowFocus(Qt::BacktabFocusReason);
    case ui::FocusMove::Mouse:
      return FollowFocus(Qt::MouseFocusReason);
  }
}

// Qt's focus goes to the focused button while it can be pressed: Qt gives no focus to a
// disabled button when its window becomes active again, and a hidden one's was held by the
// frames.
void TForm::FollowFocus(Qt::FocusReason reason) {
  const TButton* focused = FocusedButton();
  if (!focused || !ui::CanBePressed(*focused)) return;
  QWidget& button = const_cast<QWidget&>(focused->Widget());
  if (Widget().focusWidget() != &button || (Widget().isActiveWindow() && !button.hasFocus())) {
    button.setFocus(reason);
  }
}

void TForm::ButtonChanged() { FollowFocus(Qt::OtherFocusReason); }

// Qt tells the reader of the button, so a card keeps the reader's focus only when the focus
// came back by itself.
void TForm::ButtonFocused(Qt::FocusReason reason) {
  if (reason != Qt::OtherFocusReason) DropAccessibleFocus();
}

// A window that becomes active gives its focus to the next button in tab order when the
// focused one is hidden; the frames hold it instead, which no key or click reaches.
void TForm::WindowActivated() {
  const TButton* focused = FocusedButton();
  if (focused && !focused->Visible() && Widget().focusWidget() != frames_) {
    frames_->setFocus(Qt::OtherFocusReason);
  }
}

}  // namespace platform
