// A key as the desktop's driver gives it to a window, for the driver and for the tests that
// hold the page's keys against the desktop's.
#pragma once

#include <Qt>

class QWidget;

namespace driver {

// Pressed and released on the focused widget, or on the window while nothing has the focus;
// the release goes where the focus is after the press, as a real key's does. Space carries its
// text, as a keyboard's does.
void PressKey(QWidget& window, Qt::Key key, Qt::KeyboardModifiers modifiers);

}  // namespace driver
