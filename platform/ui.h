// The controls of a designed window as the game sees them: pictures, labels, push buttons and
// the form, with exactly the operations the game uses. No Qt here: the platform's controls
// implement these, and tests may implement them with plain fields.
#pragma once

#include <string>

namespace ui {

// Place and visibility, in client-area pixels.
class Control {
 public:
  virtual ~Control() = default;

  virtual int Left() const = 0;
  virtual int Top() const = 0;
  virtual void SetLeft(int left) = 0;
  virtual void SetTop(int top) = 0;
  virtual bool Visible() const = 0;
  virtual void SetVisible(bool visible) = 0;
  void Show() { SetVisible(true); }
  void Hide() { SetVisible(false); }
};

// A picture control.
class Image : public virtual Control {};

// A label that sizes itself to its text; the text is 8-bit, one byte a character.
class Label : public virtual Control {
 public:
  virtual void SetCaption(const std::string& caption) = 0;
};

// A push button.
class Button : public virtual Control {
 public:
  virtual bool Enabled() const = 0;
  virtual void SetEnabled(bool enabled) = 0;
};

// The window that holds the controls.
class Form {
 public:
  virtual ~Form() = default;

  // Shows the window as a new window is shown: the first button in tab order takes the focus.
  virtual void ShowAndFocus() = 0;
  // Closes the window; closing the main window ends the program once the handler returns.
  virtual void Close() = 0;
};

}  // namespace ui
