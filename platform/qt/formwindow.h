// The form: the designed window that owns the controls, its scrollable client area, the frames
// over it and what a screen reader hears of it. Its keys and focus follow the window's
// keyboard rule (keyfocus.h); keyboard.cpp hands Qt's events to it.
#pragma once

#include <QColor>
#include <QFont>
#include <QPointer>

#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "controls.h"
#include "keyfocus.h"
#include "ui.h"

class QKeyEvent;
class QObject;
class QWidget;

namespace platform {

class FrameOverlay;

// A top-level window with a fixed-place client area. Scroll bars appear when the client area is
// smaller than the area that the visible controls occupy. The form owns its controls.
class TForm : public ui::Form {
 public:
  TForm();
  TForm(const TForm&) = delete;
  TForm& operator=(const TForm&) = delete;
  ~TForm() override;

  // Runs once, right after the window's controls are built (see TApplication::CreateForm).
  virtual Task FormCreate() { co_return; }

  // Builds a control on the client area, above every control built before it.
  template <class Control, class... Args>
  Control& Add(Args&&... args) {
    auto control = std::make_unique<Control>(*this, std::forward<Args>(args)...);
    Control& added = *control;
    controls_.push_back(std::move(control));
    Added();
    return added;
  }

  void SetCaption(const std::string& caption);
  void SetBackground(QColor colour);
  void SetFont(const QFont& font);
  // Places the outer frame's top-left corner and sizes the client area.
  void SetPlacement(int outerLeft, int outerTop, int clientWidth, int clientHeight);

  // The control that Escape presses while it is visible and enabled.
  void SetCancelButton(ui::Button* button) override;
  // Left, Right, Home, End and Up without Shift, Ctrl or Alt go here, wherever the keyboard
  // focus is, and do nothing else; so does Down.
  void SetOnCursorKey(std::function<void(ui::CursorKey)> handler) override {
    onCursorKey_ = std::move(handler);
  }
  // Runs when a mouse button is pressed anywhere in the window, before any control sees it.
  void SetOnMousePress(ui::Handler handler) override { onMousePress_ = std::move(handler); }
  // Runs after every handler of the window's controls has returned.
  void SetOnHandled(ui::Handler handler) override { onHandled_ = std::move(handler); }

  // A clear frame around one control, drawn above every control while the control is shown;
  // nullptr for none. The keyboard focus on a button is framed the same way while the window
  // is active: from the window's first showing, or from Tab or a cursor key, until the next
  // mouse press.
  void SetMarked(const ui::Control* control) override;
  const TControl* Marked() const { return marked_; }

  // A screen reader says the text now, while the keyboard focus stays where it is. Nothing
  // changes on the screen.
  void Announce(const std::string& text) override;
  // Tells a screen reader that this control has the focus, so that it says its name, while the
  // keyboard focus stays on its button; nullptr gives the reader the keyboard's focus again.
  // Tab or Shift+Tab to a button takes it from the control as well.
  void SetAccessibleFocus(const ui::Control* control) override;
  const TControl* AccessibleFocus() const override { return accessibleFocus_; }

  void ShowAndFocus() override;
  void Close() override;
  bool Closed() const override { return closed_; }
  bool Visible() const;

  // Every control in stacking order, bottom first.
  std::vector<TControl*> Controls() const;
  TControl* FindControl(const std::string& name) const;
  // The topmost visible control under a client-area point, or nullptr.
  TControl* ControlAt(int x, int y) const;

  // Gives the focus to the first visible, enabled button in tab order, as a new window does.
  // From then on the focus stays on the button the player put it on (with Tab, Shift+Tab or a
  // click), also while that button is disabled or hidden: Space and Enter do nothing there
  // until it can be pressed again, and Tab goes on from it.
  void FocusFirstButton();
  // The button with the keyboard focus, also while it is disabled or hidden; nullptr for none.
  const TButton* FocusedButton() const;
  // A mouse button went down on the control (nullptr for none), before the control sees it: the
  // frames show the mouse is in use, and a button that can be pressed takes the focus.
  void MousePress(const TControl* under);
  // Whether the focus frame shows: the keyboard is in use and the window active.
  bool FocusFrameShows() const;

  // The window on the screen and the client area that holds the controls.
  QWidget& Widget();
  const QWidget& Widget() const;
  QWidget& Canvas() { return *canvas_; }

  // For the form's own controls: a control moved, was resized, shown or hidden.
  void ControlsChanged();
  // A control's handler has returned.
  void Handled();
  // A button was enabled or shown: Qt's focus goes back to it if it has the form's.
  void ButtonChanged();
  // Qt put its focus on a button, for the reason given.
  void ButtonFocused(Qt::FocusReason reason);
  // The label presents the window's sentences to a screen reader.
  void SetStatusLine(TLabel& label) { statusLine_ = &label; }

 private:
  class View;
  void Added();
  std::vector<QRect> Framed() const;
  void RepaintFrames();
  void DropAccessibleFocus();
  // keyboard.cpp: Qt's events to the rule, and the rule's focus back to Qt's.
  bool KeyEvent(QKeyEvent& event);
  void MouseEvent(QObject* watched, bool fromWindowSystem);
  void FollowFocus(Qt::FocusReason reason);
  void WindowActivated();

  // Declared before the view, so the controls outlive the widgets that call them back.
  std::vector<std::unique_ptr<TControl>> controls_;
  ui::KeyboardFocus keyboard_;
  std::unique_ptr<View> view_;
  QWidget* canvas_;
  FrameOverlay* frames_ = nullptr;
  std::function<void(ui::CursorKey)> onCursorKey_;
  ui::Handler onMousePress_;
  ui::Handler onHandled_;
  const TControl* marked_ = nullptr;
  const TControl* accessibleFocus_ = nullptr;
  TLabel* statusLine_ = nullptr;
  std::deque<QPointer<QWidget>> sentences_;  // the newest sentences for a screen reader
  bool closed_ = false;
};

}  // namespace platform
