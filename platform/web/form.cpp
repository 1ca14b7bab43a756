// The page's form: its keys go to the window's keyboard rule (keyfocus.h) through FormCore,
// shared with the desktop, and the rule's focus and frames come back out as the page's.
#include "form.h"

#include <algorithm>
#include <cctype>
#include <map>

namespace platform::web {

// The page's first screen showed the window already, as the start-up leaves it (written at
// build time by the program's own code); each control now writes its state over it, which
// changes nothing unless the two drifted apart, and then the program's stands.
void WebForm::ShowAndFocus() {
  shown_ = true;
  for (const auto& control : controls_) control->Claim();
  dom::Show();
  keyboard_.FocusFirstButton();
}

void WebForm::End() { dom::End(); }

// The reader goes with the focus to the button, away from the card under the cursor, as on the
// desktop. The page's focus follows at the event's end (Refresh).
void WebForm::FocusMoved(ui::FocusMove /*how*/) { accessibleFocus_ = nullptr; }

// A reader may drop all but the last of several updates that come at once: the sentences of one
// event are said as one, at its end.
void WebForm::Announce(const std::string& text) {
  if (!text.empty()) sentences_.Push(text);
}

// One update of the event's sentences, each ending as a sentence does.
std::string WebForm::JoinedSentences() {
  std::string said;
  for (const std::string& text : sentences_.Queued()) {
    if (!said.empty()) {
      const char last = said.back();
      said += last == '!' || last == '.' || last == '?' ? " " : ". ";
    }
    said += text;
  }
  sentences_.Clear();
  return said;
}

ui::Key RuleKey(const std::string& key) {
  static const std::map<std::string, ui::Key> Keys = {
      {"Tab", ui::Key::Tab},        {" ", ui::Key::Space},        {"Enter", ui::Key::Enter},
      {"Escape", ui::Key::Escape},  {"ArrowLeft", ui::Key::Left}, {"ArrowRight", ui::Key::Right},
      {"Home", ui::Key::Home},      {"End", ui::Key::End},        {"ArrowUp", ui::Key::Up},
      {"ArrowDown", ui::Key::Down},
  };
  const auto found = Keys.find(key);
  if (found != Keys.end()) return found->second;
  const bool letter = key.size() == 1 && std::isalpha(static_cast<unsigned char>(key[0]));
  return letter ? ui::Key::Letter : ui::Key::Other;
}

ui::Modifiers PageModifiers(std::string_view names) {
  const auto held = [names](std::string_view name) {
    for (std::size_t at = 0; at <= names.size();) {
      const std::size_t end = std::min(names.find(' ', at), names.size());
      if (names.substr(at, end - at) == name) return true;
      at = end + 1;
    }
    return false;
  };
  return {held("shift"), held("ctrl"), held("alt"), held("meta")};
}

void WebForm::KeyPress(const Key& key) {
  const ui::Key ruleKey = RuleKey(key.key);
  if (key.repeat && ui::RepeatIgnored(ruleKey)) return;
  FormCore::KeyPress(ruleKey, {key.shift, key.ctrl, key.alt, key.meta});
}

// The card under the cursor is framed while it shows; the focused button, greyed or not, while
// it shows, the keyboard is in use and no box is open: the box then holds the only focus.
void WebForm::RefreshFrames() {
  if (closed_) return;
  const bool markedShows = ui::KeyboardFocus::FramedMark(marked_) != nullptr;
  dom::Frame("frame", markedShows ? &marked_->Place() : nullptr);
  dom::Frame("focus-frame", FocusFrameShows() ? &FocusedButton()->Place() : nullptr);
}

// The frames, and the page's focus where a screen reader's is.
void WebForm::Refresh() {
  if (closed_) return;
  RefreshFrames();
  if (accessibleFocus_ && accessibleFocus_->Visible()) {
    dom::Focus(accessibleFocus_->Name());
  } else if (const WebButton* focused = FocusedButton(); focused && focused->Visible()) {
    dom::Focus(focused->Name());
  }
  // After the focus, so that the reader says where it is before what happened.
  if (!sentences_.Queued().empty()) dom::Speak(JoinedSentences());
}

}  // namespace platform::web
