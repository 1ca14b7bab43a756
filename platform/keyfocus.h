// The window's keyboard, the same for every toolkit: which button has the focus, what each key
// does, and what the frames show. A toolkit hands its key and mouse events in as these keys and
// mirrors the focus back into its own.
#pragma once

#include <functional>
#include <optional>
#include <vector>

#include "ui.h"

namespace ui {

// The keys the window knows; every other key is Other, and a letter of text is Letter (the
// boxes answer with them).
enum class Key { Tab, Space, Enter, Escape, Left, Right, Home, End, Up, Down, Letter, Other };

struct Modifiers {
  bool shift = false, ctrl = false, alt = false, meta = false;
  bool None() const { return !shift && !ctrl && !alt && !meta; }
  // A key with Ctrl, Alt or Meta is the browser's or the desktop's (Back, tab switching, zoom).
  bool Command() const { return ctrl || alt || meta; }
};

// The keys a toolkit's own buttons press themselves with; a key the rule leaves to the toolkit
// must still not press one.
inline bool PressesButton(Key key) { return key == Key::Space || key == Key::Enter; }

// A button takes a press, from the mouse or a key, only while it is shown and enabled.
inline bool CanBePressed(const Button& button) { return button.Visible() && button.Enabled(); }

// Whether a key's auto-repeat is dropped: the keys that press, answer or pick act once while
// held; the other cursor keys and Tab repeat, as holding them only walks.
bool RepeatIgnored(Key key);

// The buttons of the toolkit's kind among a form's controls (owning pointers), in the order
// they were made, which is their tab order.
template <class ToolkitButton, class Controls>
std::vector<Button*> ButtonsAmong(const Controls& controls) {
  std::vector<Button*> buttons;
  for (const auto& control : controls) {
    if (auto* button = dynamic_cast<ToolkitButton*>(control.get())) buttons.push_back(button);
  }
  return buttons;
}

// The focus stays on the button the player put it on (with Tab, Shift+Tab or a mouse press),
// also while that button is greyed or hidden: Space and Enter do nothing there until it can
// be pressed again, and Tab goes on from it.
class KeyboardFocus {
 public:
  // The window's buttons in tab order, which is the order they were made in.
  using Buttons = std::function<std::vector<Button*>()>;
  explicit KeyboardFocus(Buttons buttons) : buttons_(std::move(buttons)) {}

  // What a key does; the toolkit carries it out.
  struct Outcome {
    bool taken = false;               // the window takes the key: no control sees it
    Button* press = nullptr;          // the button the key presses
    std::optional<CursorKey> cursor;  // goes to the window's cursor
    bool moved = false;               // the focus went to another button
    bool operator==(const Outcome&) const = default;
  };
  Outcome KeyPress(Key key, Modifiers modifiers);
  // The keys the window takes, whatever they then do: the cursor keys, Tab, Escape, Enter and
  // Space, alone or with Shift. Any other key, and any with Ctrl, Alt or Meta, is the browser's
  // or the desktop's (Back, tab switching, zoom) and does nothing in the window; the toolkit
  // only keeps its own buttons from pressing themselves with Space or Enter.
  static bool Takes(Key key, Modifiers modifiers);

  // A mouse button went down on the control (nullptr for none): the frames show the mouse is
  // in use, and a button under it that can be pressed takes the focus. True when it did.
  bool MousePress(const Control* under);

  // The first button that can be pressed takes the focus, as a new window gives it.
  void FocusFirstButton();
  void SetCancelButton(Button* button) { cancel_ = button; }

  // The focused button, also while greyed or hidden; nullptr for none.
  Button* Focused() const { return focused_; }
  // The button whose frame shows: the focused one, greyed or not, while it shows and the
  // keyboard is in use.
  const Button* FramedButton() const;
  // The marked control's frame shows while the control shows.
  static const Control* FramedMark(const Control* marked);

 private:
  bool MoveFocus(bool forward);

  Buttons buttons_;
  Button* focused_ = nullptr;
  Button* cancel_ = nullptr;
  bool keyboardInUse_ = true;  // a new window shows where the focus is
};

}  // namespace ui
