// The page's window: the table that holds the controls, the keyboard's focus among its buttons,
// the keys, the frames and the sentences for a screen reader.
#pragma once

#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "controls.h"
#include "keyfocus.h"
#include "ui.h"

namespace platform::web {

// A key as the page hands it over: the DOM's key name and its modifiers.
struct Key {
  std::string key;
  bool shift = false, ctrl = false, alt = false, meta = false;
  bool repeat = false;  // the browser's auto-repeat of a held key
};

// The key as the window's keyboard rule knows it.
ui::Key RuleKey(const std::string& key);
// The modifiers as page.js hands them over: 1 Shift, 2 Ctrl, 4 Alt, 8 Meta.
ui::Modifiers PageModifiers(int bits);

class WebForm : public ui::Form {
 public:
  WebForm();
  WebForm(const WebForm&) = delete;
  WebForm& operator=(const WebForm&) = delete;

  // Builds a control on the table, above every control built before it.
  template <class Control, class... Args>
  Control& Add(Args&&... args) {
    auto control = std::make_unique<Control>(*this, std::forward<Args>(args)...);
    Control& added = *control;
    controls_.push_back(std::move(control));
    return added;
  }
  WebControl* FindControl(const std::string& name) const;

  void ShowAndFocus() override;
  void Close() override;
  bool Closed() const override { return closed_; }
  // Whether the table has been shown: a start-up that fails before it shows leaves that to
  // the page.
  bool Shown() const { return shown_; }

  void SetCancelButton(ui::Button* button) override;
  void SetOnCursorKey(std::function<void(ui::CursorKey)> handler) override {
    onCursorKey_ = std::move(handler);
  }
  void SetOnMousePress(ui::Handler handler) override { onMousePress_ = std::move(handler); }
  void SetOnHandled(ui::Handler handler) override { onHandled_ = std::move(handler); }

  void SetMarked(const ui::Control* control) override;
  void Announce(const std::string& text) override;
  void SetAccessibleFocus(const ui::Control* control) override;
  const ui::Control* AccessibleFocus() const override { return accessibleFocus_; }

  // The button with the keyboard focus, also while it is greyed or hidden; nullptr for none.
  const WebButton* FocusedButton() const;

  // A key pressed anywhere on the page (see the README's keyboard section).
  void KeyPress(const Key& key);
  // A mouse button or a finger went down on the table, before any control sees it; a button
  // under it that can be pressed takes the keyboard focus, as a click gives it on the desktop.
  void MousePress(WebControl* under);
  // Runs after every handler of the controls has returned.
  void Handled();
  // Brings the frames and the page's focus up to date with the form, and hands a screen reader
  // the event's sentences; after every event.
  void Refresh();
  // The frames alone: where the cards and buttons lie now, while a handler waits in a box.
  void RefreshFrames();

 private:
  std::string JoinedSentences();

  std::vector<std::unique_ptr<WebControl>> controls_;
  ui::KeyboardFocus keyboard_;
  const WebControl* marked_ = nullptr;
  const WebControl* accessibleFocus_ = nullptr;
  std::function<void(ui::CursorKey)> onCursorKey_;
  ui::Handler onMousePress_;
  ui::Handler onHandled_;
  std::deque<std::string> sentences_;  // what the event has said so far, said at its end
  bool shown_ = false;
  bool closed_ = false;
};

}  // namespace platform::web
