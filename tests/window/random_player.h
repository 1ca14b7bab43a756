// Random input to the real game window, as a player's hand would give it: clicks at points
// where controls lie (the topmost visible control there takes the click, as under the mouse),
// keys to the focused button or the window, and "close" now and then.
#pragma once

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QWidget>

#include <random>
#include <string>

#include "form1.h"

#include "controlset.h"
#include "gamestate.h"

namespace pelmo_test {

class RandomPlayer {
 public:
  // With cursor keys, the keys include Left, Right, Home, End, Up and Down.
  RandomPlayer(pelmo::window::TForm1& form, std::mt19937& rng, bool cursorKeys = false)
      : form_(form), rng_(rng), cursorKeys_(cursorKeys) {}

  // One event; returns what it was, for a failure message.
  std::string Act() {
    const int roll = Pick(20);
    if (roll < 7) return ClickOn(form_.ImageNo(1 + Pick(pelmo::DeckSize)));
    if (roll < 8) return ClickOn(form_.ImageNo(33 + Pick(40)));  // symbols, panel, backs, ...
    if (roll < 9) return Key(Qt::Key_Escape, Qt::NoModifier);
    if (roll < 10) return RandomKey();
    return ClickOn(RandomButton());
  }

  int Pick(int bound) { return std::uniform_int_distribution<int>(0, bound - 1)(rng_); }

 private:
  platform::TControl* RandomButton() {
    platform::TButton* buttons[] = {form_.Button1, form_.Button2, form_.Button2, form_.Button5,
                                    form_.Button6, form_.Button6, form_.Button7, form_.Button4};
    if (Pick(1000) < 2) return form_.Button3;  // "close" only rarely
    return buttons[Pick(8)];
  }

  // A click at the middle of the control's place: whatever lies on top there takes it.
  std::string ClickOn(platform::TControl* aimed) {
    const QPoint point(aimed->Left() + aimed->Width() / 2, aimed->Top() + aimed->Height() / 2);
    platform::TControl* hit = form_.ControlAt(point.x(), point.y());
    const std::string what = "click at " + aimed->Name();
    if (!hit) return what + " (nothing there)";
    QWidget& widget = hit->Widget();
    const QPointF local(point - widget.pos());
    const QPointF global(widget.mapToGlobal(local));
    QMouseEvent press(QEvent::MouseButtonPress, local, global, Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
    QApplication::sendEvent(&widget, &press);
    if (form_.Closed()) return what;
    QMouseEvent release(QEvent::MouseButtonRelease, local, global, Qt::LeftButton, Qt::NoButton,
                        Qt::NoModifier);
    QApplication::sendEvent(&widget, &release);
    return what + " (" + hit->Name() + ")";
  }

  std::string RandomKey() {
    switch (Pick(cursorKeys_ ? 12 : 6)) {
      case 0:
        return Key(Qt::Key_Tab, Qt::NoModifier);
      case 1:
        return Key(Qt::Key_Backtab, Qt::ShiftModifier);
      case 2:
        return Key(Qt::Key_Space, Qt::NoModifier);
      case 3:
        return Key(Qt::Key_Return, Qt::NoModifier);
      case 4:
        return Key(Qt::Key_Escape, Qt::ShiftModifier);
      case 5:
        return Key(Qt::Key_Escape, Qt::ControlModifier);
      case 6:
      case 7:
        return Key(Qt::Key_Right, Qt::NoModifier);
      case 8:
        return Key(Qt::Key_Left, Qt::NoModifier);
      case 9:
        return Key(Pick(2) ? Qt::Key_Home : Qt::Key_End, Qt::NoModifier);
      case 10:
        return Key(Qt::Key_Up, Qt::NoModifier);
      default:
        return Key(Qt::Key_Down, Qt::NoModifier);
    }
  }

  // A key goes to the focused button, or to the window when no button has the focus.
  std::string Key(Qt::Key key, Qt::KeyboardModifiers modifiers) {
    QWidget& window = form_.Widget();
    const QString text = key == Qt::Key_Space ? QStringLiteral(" ") : QString();
    QWidget* target = window.focusWidget() ? window.focusWidget() : &window;
    QKeyEvent press(QEvent::KeyPress, key, modifiers, text);
    QApplication::sendEvent(target, &press);
    if (!form_.Closed()) {
      target = window.focusWidget() ? window.focusWidget() : &window;
      QKeyEvent release(QEvent::KeyRelease, key, modifiers, text);
      QApplication::sendEvent(target, &release);
    }
    return "key " + std::to_string(key) + " with " + std::to_string(modifiers.toInt());
  }

  pelmo::window::TForm1& form_;
  std::mt19937& rng_;
  bool cursorKeys_;
};

}  // namespace pelmo_test
