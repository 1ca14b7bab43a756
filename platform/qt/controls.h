// The form and the three kinds of control a designed window is made of: pictures, labels and
// push buttons, placed in client-area pixels and stacked in the order they are created. Each
// control holds its Qt widget; the game sees only the interfaces of ui.h.
#pragma once

#include <QColor>
#include <QFont>
#include <QPointer>

#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "picture.h"
#include "ui.h"

class QKeyEvent;
class QWidget;

namespace platform {

class TForm;

using TNotifyEvent = ui::Handler;
using ui::CursorKey;

// Name, place, visibility and click of any control.
class TControl : public virtual ui::Control {
 public:
  TControl(const TControl&) = delete;
  TControl& operator=(const TControl&) = delete;
  ~TControl() override;

  const std::string& Name() const override { return name_; }
  int Left() const override;
  int Top() const override;
  int Width() const;
  int Height() const;
  void SetLeft(int left) override;
  void SetTop(int top) override;
  bool Visible() const override;
  void SetVisible(bool visible) override;

  // What a screen reader speaks for the control.
  void SetAccessibleName(const std::string& name);
  // Whether a screen reader is told that this control has the focus (see TForm).
  bool HasAccessibleFocus() const;

  void SetOnClick(TNotifyEvent handler) override { onClick_ = std::move(handler); }
  bool HasClickHandler() const { return static_cast<bool>(onClick_); }
  // Whether a mouse click could reach the control now: it is shown, its window is open and no
  // box is open.
  bool CanBeClicked() const;
  // Runs the click handler as a mouse click on this control would; errors end in the error box.
  void Click() override;

  // The widget on the screen, for Qt's own events and tests.
  QWidget& Widget() { return widget_; }
  const QWidget& Widget() const { return widget_; }

 protected:
  TControl(TForm& form, QWidget& widget, std::string name, int left, int top, int width,
           int height);
  void Resize(int width, int height);
  TForm& Form() { return form_; }

 private:
  TForm& form_;
  QWidget& widget_;
  std::string name_;
  TNotifyEvent onClick_;
};

// A picture control: draws its picture at the picture's own size from its top-left corner,
// clipped to the control, never scaled. It takes every click on it, handler or not.
class TImage final : public TControl, public ui::Image {
 public:
  TImage(TForm& form, std::string name, int left, int top, int width, int height);
  void SetPicture(std::shared_ptr<const TPicture> picture);
  const TPicture* Picture() const { return picture_.get(); }
  // Draws the control on the screen now, not at the next repaint.
  void Repaint();

 private:
  class View;
  TImage(TForm& form, std::string name, int left, int top, int width, int height, View* view);

  View& view_;
  std::shared_ptr<const TPicture> picture_;
};

// A text label that sizes itself to its text (left edge fixed) and paints its whole rectangle.
class TLabel final : public TControl, public ui::Label {
 public:
  // Starts with its designed text and size; later texts size it anew.
  TLabel(TForm& form, std::string name, int left, int top, int width, int height,
         std::string caption, const QFont& font, QColor background);
  // Text is 8-bit: each byte is the character with the same code.
  const std::string& Caption() const override { return caption_; }
  void SetCaption(const std::string& caption) override;
  // A screen reader presents the label as the window's status bar, not as a plain label; the
  // window's sentences for it are said there (see TForm::Announce).
  void SetStatusLine();

 private:
  class View;
  TLabel(TForm& form, std::string name, int left, int top, int width, int height,
         std::string caption, View* view);

  View& view_;
  std::string caption_;
  bool statusLine_ = false;
};

// A push button: clicked with the mouse, or with Space or Enter while it has the focus. The
// focus stays on it while it is disabled or hidden (see TForm).
class TButton final : public TControl, public ui::Button {
 public:
  TButton(TForm& form, std::string name, int left, int top, int width, int height,
          const std::string& caption, const QFont& font);
  bool Enabled() const override;
  void SetEnabled(bool enabled) override;
  std::string Caption() const override;
  // A button takes a click only while it is visible and enabled.
  void SetVisible(bool visible) override;
  void Click() override;

 private:
  class View;
  TButton(TForm& form, std::string name, int left, int top, int width, int height, View* view);
};

// A top-level window with a fixed-place client area. Scroll bars appear when the client area is
// smaller than the area that the visible controls occupy. The form owns its controls.
class TForm : public ui::Form {
 public:
  TForm();
  TForm(const TForm&) = delete;
  TForm& operator=(const TForm&) = delete;
  ~TForm() override;

  // Runs once, right after the window's controls are built (see TApplication::CreateForm).
  virtual void FormCreate() {}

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
  void SetOnCursorKey(std::function<void(CursorKey)> handler) override {
    onCursorKey_ = std::move(handler);
  }
  // Runs when a mouse button is pressed anywhere in the window, before any control sees it.
  void SetOnMousePress(TNotifyEvent handler) override { onMousePress_ = std::move(handler); }
  // Runs after every handler of the window's controls has returned.
  void SetOnHandled(TNotifyEvent handler) override { onHandled_ = std::move(handler); }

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

  // The window on the screen and the client area that holds the controls.
  QWidget& Widget();
  QWidget& Canvas() { return *canvas_; }

 private:
  friend class TControl;
  friend class TLabel;
  friend class TButton;
  class View;
  class Frames;
  void Added();
  void ControlsChanged();
  bool KeyPress(QKeyEvent& event);
  void OnCursorKey(int key);
  void RepaintFrames();
  void Handled();
  void ButtonFocused(Qt::FocusReason reason);
  void FollowFocusedButton();
  void HoldFocusForHiddenButton();
  void DropAccessibleFocus();

  // Declared before the view, so the controls outlive the widgets that call them back.
  std::vector<std::unique_ptr<TControl>> controls_;
  std::unique_ptr<View> view_;
  QWidget* canvas_;
  Frames* frames_ = nullptr;
  TButton* cancelButton_ = nullptr;
  std::function<void(CursorKey)> onCursorKey_;
  TNotifyEvent onMousePress_;
  TNotifyEvent onHandled_;
  const TControl* marked_ = nullptr;
  const TControl* accessibleFocus_ = nullptr;
  const TButton* hiddenFocus_ = nullptr;  // the hidden button whose focus the frames hold
  bool keyboardInUse_ = true;             // a new window shows where the focus is
  TLabel* statusLine_ = nullptr;
  std::deque<QPointer<QWidget>> sentences_;  // the newest sentences for a screen reader
  bool closed_ = false;
};

}  // namespace platform
