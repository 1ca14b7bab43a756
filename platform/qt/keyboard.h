// Qt's keys as the window's keyboard rule (keyfocus.h) knows them.
#pragma once

#include "keyfocus.h"

class QKeyEvent;

namespace platform {

// Return and the keypad's Enter are both Enter, Backtab is Shift+Tab, a letter of text (also a
// translated answer letter outside A to Z) is a Letter.
ui::Key RuleKey(const QKeyEvent& event);
// The keypad's own modifier is no modifier: the keypad's Enter is a plain Enter.
ui::Modifiers RuleModifiers(const QKeyEvent& event);

}  // namespace platform
