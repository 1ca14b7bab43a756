// What every toolkit's form keeps and does alike: its controls, the keyboard's focus among its
// buttons, the window's handlers, the marked control, the screen reader's focus, the sentences
// not yet said and whether it is closed; and the steps a key or a mouse press takes through
// them. A toolkit's form derives from FormCore and adds only what only it can do: its window,
// its frames, its events and what it tells a screen reader.
#pragma once

#include <algorithm>
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "keyfocus.h"
#include "runhandler.h"
#include "ui.h"

namespace ui {

// How the keyboard's focus came to another button: the toolkit's own focus follows it so.
enum class FocusMove { Forward, Backward, Mouse };

// The sentences a screen reader has not yet said, oldest first. Only the newest
// Form::MaxQueuedSentences are kept: older ones were long said.
template <class Sentence>
class SentenceQueue {
 public:
  // Queues the sentence; hands back the oldest when that drops out.
  std::optional<Sentence> Push(Sentence sentence) {
    queued_.push_back(std::move(sentence));
    if (queued_.size() <= Form::MaxQueuedSentences) return std::nullopt;
    std::optional<Sentence> oldest(std::move(queued_.front()));
    queued_.pop_front();
    return oldest;
  }
  const std::deque<Sentence>& Queued() const { return queued_; }
  void Clear() { queued_.clear(); }

 private:
  std::deque<Sentence> queued_;
};

// ToolkitControl is the toolkit's control, ToolkitButton its push button; the form owns them.
template <class ToolkitControl, class ToolkitButton>
class FormCore : public Form {
 public:
  FormCore(const FormCore&) = delete;
  FormCore& operator=(const FormCore&) = delete;

  ToolkitControl* FindControl(const std::string& name) const {
    const auto found = std::find_if(controls_.begin(), controls_.end(),
                                    [&](const auto& control) { return control->Name() == name; });
    return found == controls_.end() ? nullptr : found->get();
  }

  void Close() final {
    if (closed_) return;
    closed_ = true;
    End();
  }
  bool Closed() const final { return closed_; }

  void SetCancelButton(Button* button) final { keyboard_.SetCancelButton(button); }
  void SetOnCursorKey(std::function<void(CursorKey)> handler) final {
    onCursorKey_ = std::move(handler);
  }
  void SetOnMousePress(Handler handler) final { onMousePress_ = std::move(handler); }
  void SetOnHandled(Handler handler) final { onHandled_ = std::move(handler); }

  // A control of another toolkit is none.
  void SetMarked(const Control* control) override {
    marked_ = dynamic_cast<const ToolkitControl*>(control);
  }
  const ToolkitControl* Marked() const { return marked_; }
  void SetAccessibleFocus(const Control* control) override {
    accessibleFocus_ = dynamic_cast<const ToolkitControl*>(control);
  }
  const ToolkitControl* AccessibleFocus() const final { return accessibleFocus_; }

  // The button with the keyboard focus, also while it is greyed or hidden; nullptr for none.
  const ToolkitButton* FocusedButton() const {
    return static_cast<const ToolkitButton*>(keyboard_.Focused());
  }
  // Whether the focus frame shows round the focused button: the keyboard is in use and the
  // window is the active one. A window under its modal box is not, and the box then holds the
  // only focus a player sees.
  bool FocusFrameShows() const { return keyboard_.FramedButton() && WindowActive(); }

  // A mouse button or a finger went down on the control (nullptr for none), before the control
  // sees it: the frames show the mouse is in use, a button under it that can be pressed takes
  // the focus, and then the window's handler runs.
  void MousePress(const ToolkitControl* under) {
    if (TakesNoInput()) return;
    if (keyboard_.MousePress(under)) FocusMoved(FocusMove::Mouse);
    FramesChanged();
    if (onMousePress_) onMousePress_();
  }
  // Runs after every handler of the controls has returned.
  void Handled() {
    if (onHandled_) onHandled_();
  }

 protected:
  FormCore() : keyboard_([this] { return ButtonsAmong<ToolkitButton>(controls_); }) {}
  ~FormCore() override = default;

  // Takes a new control, above every control taken before it.
  template <class Control>
  Control& Adopt(std::unique_ptr<Control> control) {
    Control& adopted = *control;
    controls_.push_back(std::move(control));
    return adopted;
  }

  // A key for the window, its rule's answer carried out (keyfocus.h): the toolkit's focus
  // follows the rule's before the cursor key or the press acts. True when the window takes it;
  // it takes every key, and does nothing, while it takes no input.
  bool KeyPress(Key key, Modifiers modifiers) {
    if (TakesNoInput()) return true;
    const KeyboardFocus::Outcome outcome = keyboard_.KeyPress(key, modifiers);
    FramesChanged();
    if (outcome.moved) FocusMoved(modifiers.shift ? FocusMove::Backward : FocusMove::Forward);
    if (outcome.cursor && onCursorKey_) onCursorKey_(*outcome.cursor);
    if (outcome.press) outcome.press->Click();
    return outcome.taken;
  }

  // Once closed, and while a handler waits for a box, as under a modal box.
  bool TakesNoInput() const { return closed_ || platform::HandlerWaits(); }

  std::vector<std::unique_ptr<ToolkitControl>> controls_;  // in stacking order, bottom first
  KeyboardFocus keyboard_;
  const ToolkitControl* marked_ = nullptr;
  const ToolkitControl* accessibleFocus_ = nullptr;
  bool closed_ = false;

 private:
  // Ends the toolkit's window; runs once.
  virtual void End() = 0;
  // The keyboard's focus went to another button.
  virtual void FocusMoved(FocusMove how) = 0;
  // The frames may lie elsewhere now. A toolkit that draws them after each event needs nothing.
  virtual void FramesChanged() {}
  // Whether the window is the active one, which takes the keys.
  virtual bool WindowActive() const = 0;

  std::function<void(CursorKey)> onCursorKey_;
  Handler onMousePress_;
  Handler onHandled_;
};

}  // namespace ui
