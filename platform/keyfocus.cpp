// The keyboard's rule. Each step is small on purpose: both toolkits' tests run against it, and
// a change here shows in both.
#include "keyfocus.h"

#include <algorithm>

namespace ui {

namespace {

std::optional<CursorKey> CursorKeyOf(Key key) {
  switch (key) {
    case Key::Left:
      return CursorKey::Left;
    case Key::Right:
      return CursorKey::Right;
    case Key::Home:
      return CursorKey::Home;
    case Key::End:
      return CursorKey::End;
    case Key::Up:
      return CursorKey::Up;
    default:
      return std::nullopt;
  }
}

}  // namespace

bool RepeatIgnored(Key key) {
  switch (key) {
    case Key::Space:
    case Key::Enter:
    case Key::Escape:
    case Key::Up:
    case Key::Letter:
      return true;
    default:
      return false;
  }
}

// A letter or another key is the browser's or the desktop's, and so is any key with Ctrl, Alt or
// Meta.
bool KeyboardFocus::Takes(Key key, Modifiers modifiers) {
  if (modifiers.Command()) return false;
  return key != Key::Letter && key != Key::Other;
}

// The cursor keys go to the window's cursor wherever the focus is, without Shift; with it, and
// Down always, they do nothing else. Tab and Shift+Tab move the focus; Escape presses the cancel
// button; Space and Enter the focused button; each only while the button can be pressed.
KeyboardFocus::Outcome KeyboardFocus::KeyPress(Key key, Modifiers modifiers) {
  Outcome outcome;
  if (!Takes(key, modifiers)) return outcome;
  const std::optional<CursorKey> cursor = CursorKeyOf(key);
  if (cursor || key == Key::Down) {
    keyboardInUse_ = true;
    outcome.taken = true;
    if (modifiers.None()) outcome.cursor = cursor;
    return outcome;
  }
  switch (key) {
    case Key::Tab:
      keyboardInUse_ = true;
      outcome.taken = true;
      outcome.moved = MoveFocus(!modifiers.shift);
      break;
    case Key::Escape:
      outcome.taken = true;
      if (modifiers.None() && cancel_ && CanBePressed(*cancel_)) outcome.press = cancel_;
      break;
    case Key::Enter:
      outcome.taken = true;
      if (!modifiers.None()) break;
      [[fallthrough]];
    case Key::Space:
      outcome.taken = true;
      if (focused_ && CanBePressed(*focused_)) outcome.press = focused_;
      break;
    default:
      break;
  }
  return outcome;
}

bool KeyboardFocus::MousePress(const Control* under) {
  keyboardInUse_ = false;
  for (Button* button : buttons_()) {
    if (button != under) continue;
    if (!CanBePressed(*button) || button == focused_) return false;
    focused_ = button;
    return true;
  }
  return false;
}

void KeyboardFocus::FocusFirstButton() {
  for (Button* button : buttons_()) {
    if (CanBePressed(*button)) {
      focused_ = button;
      return;
    }
  }
}

// From the focused button (or from either end when none has it) to the next or previous one
// that can be pressed; round again to itself when no other can.
bool KeyboardFocus::MoveFocus(bool forward) {
  const std::vector<Button*> buttons = buttons_();
  const int count = static_cast<int>(buttons.size());
  const auto at = std::find(buttons.begin(), buttons.end(), focused_);
  const int from = at != buttons.end() ? static_cast<int>(at - buttons.begin())
                   : forward           ? -1
                                       : count;
  for (int step = 1; step <= count; ++step) {
    Button* next = buttons[((from + (forward ? step : -step)) % count + count) % count];
    if (!CanBePressed(*next)) continue;
    const bool moved = next != focused_;
    focused_ = next;
    return moved;
  }
  return false;
}

const Button* KeyboardFocus::FramedButton() const {
  return keyboardInUse_ && focused_ && focused_->Visible() ? focused_ : nullptr;
}

const Control* KeyboardFocus::FramedMark(const Control* marked) {
  return marked && marked->Visible() ? marked : nullptr;
}

}  // namespace ui
