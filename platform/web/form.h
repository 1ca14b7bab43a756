// The page's window: the table that holds the controls, the page's keys, the frames and the
// sentences for a screen reader. What every toolkit's form keeps and does is FormCore's
// (formcore.h).
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "controls.h"
#include "formcore.h"

namespace platform::web {

// A key as the page hands it over: the DOM's key name and its modifiers.
struct Key {
  std::string key;
  bool shift = false, ctrl = false, alt = false, meta = false;
  bool repeat = false;  // the browser's auto-repeat of a held key
};

// The key as the window's keyboard rule knows it.
ui::Key RuleKey(const std::string& key);
// The modifiers held, as the page's script names them (table.js): any of the words "shift",
// "ctrl", "alt" and "meta", apart by spaces.
ui::Modifiers PageModifiers(std::string_view names);

class WebForm : public ui::FormCore<WebControl, WebButton> {
 public:
  // Builds a control on the table, above every control built before it.
  template <class Control, class... Args>
  Control& Add(Args&&... args) {
    return Adopt(std::make_unique<Control>(*this, std::forward<Args>(args)...));
  }

  void ShowAndFocus() override;
  // Whether the table has been shown: a start-up that fails before it shows leaves that to
  // the page.
  bool Shown() const { return shown_; }

  void Announce(const std::string& text) override;

  // A key pressed anywhere on the page (the keys: data/man/d_pelmo.6, docs/development.md).
  void KeyPress(const Key& key);
  // Brings the frames and the page's focus up to date with the form, and hands a screen reader
  // the event's sentences; after every event.
  void Refresh();
  // The frames alone: where the cards and buttons lie now, while a handler waits in a box.
  void RefreshFrames();
  // Whether the table is the page's active window: not while a box is open over it, as a
  // desktop window is not while its modal box is.
  void SetActive(bool active) { active_ = active; }

 private:
  void End() override;
  bool WindowActive() const override { return active_; }
  void FocusMoved(ui::FocusMove how) override;
  std::string JoinedSentences();

  ui::SentenceQueue<std::string> sentences_;  // what the event has said so far, said at its end
  bool shown_ = false;
  bool active_ = true;
};

}  // namespace platform::web
