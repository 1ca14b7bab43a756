/*
 * Sends one key to a window as a press and a release event, each delivered before sendEvent
 * returns, so focus moved by the press is already settled when the release looks up its target.
 */
#include "keypress.h"

#include <QApplication>
#include <QKeyEvent>
#include <QWidget>

namespace driver {

namespace {

QWidget& Target(QWidget& window) { return window.focusWidget() ? *window.focusWidget() : window; }

}  // namespace

void PressKey(QWidget& window, Qt::Key key, Qt::KeyboardModifiers modifiers) {
  const QString text = key == Qt::Key_Space ? QStringLiteral(" ") : QString();
  QKeyEvent press(QEvent::KeyPress, key, modifiers, text);
  QApplication::sendEvent(&Target(window), &press);
  QKeyEvent release(QEvent::KeyRelease, key, modifiers, text);
  QApplication::sendEvent(&Target(window), &release);
}

}  // namespace driver
