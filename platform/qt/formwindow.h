// The form: the designed window that owns the controls, its scrollable client area, the frames
// over it and what a screen reader hears of it. What every toolkit's form keeps and does is
// FormCore's (formcore.h); keyboard.cpp hands Qt's events to it.
#pragma once

#include <QColor>
#include <QFont>
#include <QPointer>

#include <memory>
#include <string>
#include <vector>

#include "controls.h"
#include "formcore.h"

class QKeyEvent;
class QObject;
class QWidget;

namespace platform {

class FrameOverlay;

// A top-level window with a fixed-place client area. Scroll bars appear when the client area is
// smaller than the area that the visible controls occupy. The form owns its controls.
class TForm : public ui::FormCore<TControl, TButton> {
 public:
  TForm();
  ~TForm() override;

  // Runs once, right after the window's controls are built (see TApplication::CreateForm).
  virtual Task FormCreate() { co_return; }

  // Builds a control on the client area, above every control built before it.
  template <class Control, class... Args>
  Control& Add(Args&&... args) {
    Control& added = Adopt(std::make_unique<Control>(*this, std::forward<Args>(args)...));
    Added();
    return added;
  }

  void SetCaption(const std::string& caption);
  void SetBackground(QColor colour);
  void SetFont(const QFont& font);
  // Places the outer frame's top-left corner and sizes the client area.
  void SetPlacement(int outerLeft, int outerTop, int clientWidth, int clientHeight);

  // A clear frame around one control, drawn above every control while the control is shown;
  // nullptr for none. The keyboard focus on a button is framed the same way while the window
  // is active: from the window's first showing, or from Tab or a cursor key, until the next
  // mouse press.
  void SetMarked(const ui::Control* control) override;

  // A screen reader says the text now, while the keyboard focus stays where it is. Nothing
  // changes on the screen.
  void Announce(const std::string& text) override;
  // Tells a screen reader that this control has the focus, so that it says its name, while the
  // keyboard focus stays on its button; nullptr gives the reader the keyboard's focus again.
  // Tab or Shift+Tab to a button takes it from the control as well.
  void SetAccessibleFocus(const ui::Control* control) override;

  void ShowAndFocus() override;
  bool Visible() const;

  // Every control in stacking order, bottom first.
  std::vector<TControl*> Controls() const;
  // The topmost visible control under a client-area point, or nullptr.
  TControl* ControlAt(int x, int y) const;

  // Gives the focus to the first visible, enabled button in tab order, as a new window does.
  // From then on the focus stays on the button the player put it on (with Tab, Shift+Tab or a
  // click), also while that button is disabled or hidden: Space and Enter do nothing there
  // until it can be pressed again, and Tab goes on from it.
  void FocusFirstButton();

  // The window on the screen and the client area that holds the controls.
  QWidget& Widget();
  const QWidget& Widget() const;
  QWidget& Canvas() { return *canvas_; }

  // For the form's own controls: a control moved, was resized, shown or hidden.
  void ControlsChanged();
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
  void End() override;
  bool WindowActive() const override;
  void FramesChanged() override { RepaintFrames(); }
  void DropAccessibleFocus();
  // keyboard.cpp: Qt's events to the rule, and the rule's focus back to Qt's.
  bool KeyEvent(QKeyEvent& event);
  void MouseEvent(QObject* watched, bool fromWindowSystem);
  void FocusMoved(ui::FocusMove how) override;
  void FollowFocus(Qt::FocusReason reason);
  void WindowActivated();

  // The controls, FormCore's, outlive the widgets that call them back.
  std::unique_ptr<View> view_;
  QWidget* canvas_;
  FrameOverlay* frames_ = nullptr;
  TLabel* statusLine_ = nullptr;
  ui::SentenceQueue<QPointer<QWidget>> sentences_;  // the newest sentences for a screen reader
};

}  // namespace platform
