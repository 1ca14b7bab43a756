// The controls of a designed window as the game sees them: pictures, labels, push buttons and
// the form, with exactly the operations the game uses. No Qt here: the platform's controls
// implement these, and tests may implement them with plain fields.
#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <type_traits>
#include <utility>

#include "task.h"

namespace ui {

// A key or mouse handler; every handler of both programs ignores its sender.
using Handler = std::function<void()>;
// A click handler: it may wait for a box's answer (task.h) before it has finished.
using ClickHandler = std::function<platform::Task()>;

// The keys that move a cursor over the pictures of a window; the window decides what they do.
enum class CursorKey { Left, Right, Home, End, Up };

// Name, place, visibility and click, in client-area pixels.
class Control {
 public:
  virtual ~Control() = default;

  // The designer's name: Image7, Label3, Button4.
  virtual const std::string& Name() const = 0;
  virtual int Left() const = 0;
  virtual int Top() const = 0;
  virtual void SetLeft(int left) = 0;
  virtual void SetTop(int top) = 0;
  virtual bool Visible() const = 0;
  virtual void SetVisible(bool visible) = 0;
  void Show() { SetVisible(true); }
  void Hide() { SetVisible(false); }

  virtual void SetClickHandler(ClickHandler handler) = 0;
  // Binds the click: a handler that may wait returns a Task; any other runs whole.
  template <class OnClick>
  void SetOnClick(OnClick handler) {
    if constexpr (std::is_same_v<std::invoke_result_t<OnClick&>, platform::Task>) {
      SetClickHandler(std::move(handler));
    } else {
      SetClickHandler([handler = std::move(handler)]() mutable -> platform::Task {
        handler();
        co_return;
      });
    }
  }
  // Runs the click handler as a mouse click on the control would; a button checks that it is
  // visible and enabled.
  virtual void Click() = 0;
};

// A picture control.
class Image : public virtual Control {};

// A label that sizes itself to its text; the text is 8-bit, one byte a character.
class Label : public virtual Control {
 public:
  virtual const std::string& Caption() const = 0;
  virtual void SetCaption(const std::string& caption) = 0;
};

// A push button.
class Button : public virtual Control {
 public:
  virtual bool Enabled() const = 0;
  virtual void SetEnabled(bool enabled) = 0;
  virtual std::string Caption() const = 0;
};

// The window that holds the controls.
class Form {
 public:
  virtual ~Form() = default;

  // Shows the window as a new window is shown: the first button in tab order takes the focus.
  virtual void ShowAndFocus() = 0;
  // Closes the window; closing the main window ends the program once the handler returns.
  virtual void Close() = 0;
  virtual bool Closed() const = 0;

  // The button that Escape presses while it is visible and enabled.
  virtual void SetCancelButton(Button* button) = 0;
  // Left, Right, Home, End and Up without Shift, Ctrl or Alt go here, wherever the keyboard
  // focus is, and do nothing else. Down is the window's too, but does nothing and never comes
  // here.
  virtual void SetOnCursorKey(std::function<void(CursorKey)> handler) = 0;
  // Runs when a mouse button is pressed anywhere in the window, before any control sees it.
  virtual void SetOnMousePress(Handler handler) = 0;
  // Runs after every handler of the window's controls has returned.
  virtual void SetOnHandled(Handler handler) = 0;

  // A clear frame around one control, drawn above every control while it is shown; nullptr
  // for none.
  virtual void SetMarked(const Control* control) = 0;
  // A screen reader says the text now, while the keyboard focus stays where it is. A form keeps
  // only the newest MaxQueuedSentences of those not yet said: older ones were long said.
  virtual void Announce(const std::string& text) = 0;
  static constexpr std::size_t MaxQueuedSentences = 16;
  // Tells a screen reader that this control has the focus, while the keyboard focus stays on
  // its button; nullptr gives the reader the keyboard's focus again.
  virtual void SetAccessibleFocus(const Control* control) = 0;
  virtual const Control* AccessibleFocus() const = 0;
};

}  // namespace ui
