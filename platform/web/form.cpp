// The form's keyboard follows the desktop's rule: the focus stays on the button the player put
// it on, also while that button is greyed or hidden, and Tab goes on from there.
#include "form.h"

#include <algorithm>
#include <array>
#include <utility>

namespace platform::web {

WebControl* WebForm::FindControl(const std::string& name) const {
  const auto found = std::find_if(controls_.begin(), controls_.end(),
                                  [&](const auto& control) { return control->Name() == name; });
  return found == controls_.end() ? nullptr : found->get();
}

// The buttons in tab order, which is the order they were made in.
std::vector<WebButton*> WebForm::Buttons() const {
  std::vector<WebButton*> buttons;
  for (const auto& control : controls_) {
    if (auto* button = dynamic_cast<WebButton*>(control.get())) buttons.push_back(button);
  }
  return buttons;
}

void WebForm::ShowAndFocus() {
  shown_ = true;
  dom::Show();
  FocusFirstButton();
}

void WebForm::Close() {
  if (closed_) return;
  closed_ = true;
  dom::End();
}

void WebForm::FocusFirstButton() {
  for (WebButton* button : Buttons()) {
    if (button->CanBePressed()) {
      focused_ = button;
      return;
    }
  }
}

void WebForm::SetCancelButton(ui::Button* button) {
  cancelButton_ = dynamic_cast<WebButton*>(button);
}

void WebForm::SetMarked(const ui::Control* control) {
  marked_ = dynamic_cast<const WebControl*>(control);
}

// A reader may drop all but the last of several updates that come at once: the sentences of one
// event are said as one, at its end.
void WebForm::Announce(const std::string& text) {
  if (text.empty()) return;
  if (!sentences_.empty()) {
    const char last = sentences_.back();
    sentences_ += last == '!' || last == '.' || last == '?' ? " " : ". ";
  }
  sentences_ += text;
}

void WebForm::SetAccessibleFocus(const ui::Control* control) {
  accessibleFocus_ = dynamic_cast<const WebControl*>(control);
}

// From the focused button (or from either end when none has it) to the next or previous one
// that can be pressed; round again to itself when no other can.
void WebForm::MoveFocus(bool forward) {
  const std::vector<WebButton*> buttons = Buttons();
  const int count = static_cast<int>(buttons.size());
  const auto at = std::find(buttons.begin(), buttons.end(), focused_);
  const int from = at != buttons.end() ? static_cast<int>(at - buttons.begin())
                   : forward           ? -1
                                       : count;
  for (int step = 1; step <= count; ++step) {
    WebButton* next = buttons[((from + (forward ? step : -step)) % count + count) % count];
    if (!next->CanBePressed()) continue;
    // The reader goes with the keyboard to the button, away from the card under the cursor.
    if (next != focused_) accessibleFocus_ = nullptr;
    focused_ = next;
    return;
  }
}

void WebForm::PressFocusedButton() {
  if (focused_ && focused_->CanBePressed()) focused_->Click();
}

// The cursor keys go to the window's cursor wherever the focus is, with no Shift, Ctrl or Alt;
// with them, and Down always, they do nothing else.
bool WebForm::OnCursorKey(const Key& key) {
  using ui::CursorKey;
  static constexpr std::array<std::pair<const char*, CursorKey>, 5> Keys = {{
      {"ArrowLeft", CursorKey::Left},
      {"ArrowRight", CursorKey::Right},
      {"Home", CursorKey::Home},
      {"End", CursorKey::End},
      {"ArrowUp", CursorKey::Up},
  }};
  const auto found = std::find_if(Keys.begin(), Keys.end(),
                                  [&](const auto& entry) { return key.key == entry.first; });
  if (found == Keys.end() && key.key != "ArrowDown") return false;
  keyboardInUse_ = true;
  if (found != Keys.end() && key.Plain() && onCursorKey_) onCursorKey_(found->second);
  return true;
}

// Tab and Shift+Tab move the focus (not with Ctrl or Alt); Escape presses the cancel button;
// Space and Enter press the focused button; each only while the button can be pressed.
void WebForm::KeyPress(const Key& key) {
  if (closed_ || OnCursorKey(key)) return;
  if (key.key == "Tab") {
    keyboardInUse_ = true;
    if (!key.ctrl && !key.alt && !key.meta) MoveFocus(!key.shift);
  } else if (key.key == "Escape") {
    if (key.Plain() && cancelButton_ && cancelButton_->CanBePressed()) cancelButton_->Click();
  } else if (key.key == " " || (key.key == "Enter" && key.Plain())) {
    PressFocusedButton();
  }
}

// The frames show the player the mouse is in use now, until the next Tab or cursor key.
void WebForm::MousePress(WebControl* under) {
  if (closed_) return;
  keyboardInUse_ = false;
  if (onMousePress_) onMousePress_();
  auto* button = dynamic_cast<WebButton*>(under);
  if (button && button->CanBePressed()) focused_ = button;
}

void WebForm::Handled() {
  if (onHandled_) onHandled_();
}

// The card under the cursor is framed while it shows; the focused button, greyed or not, while
// it shows and the keyboard is in use.
void WebForm::RefreshFrames() {
  if (closed_) return;
  const bool markedShows = marked_ && marked_->Visible();
  dom::Frame("frame", markedShows ? &marked_->Place() : nullptr);
  const bool focusShows = keyboardInUse_ && focused_ && focused_->Visible();
  dom::Frame("focus-frame", focusShows ? &focused_->Place() : nullptr);
}

// The frames, and the page's focus where a screen reader's is.
void WebForm::Refresh() {
  if (closed_) return;
  RefreshFrames();
  if (accessibleFocus_ && accessibleFocus_->Visible()) {
    dom::Focus(accessibleFocus_->Name());
  } else if (focused_ && focused_->Visible()) {
    dom::Focus(focused_->Name());
  }
  // After the focus, so that the reader says where it is before what happened.
  if (!sentences_.empty()) dom::Speak(std::exchange(sentences_, {}));
}

}  // namespace platform::web
