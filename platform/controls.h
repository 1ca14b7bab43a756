// The form and the three kinds of control a designed window is made of: pictures, labels and
// push buttons, placed in client-area pixels and stacked in the order they are created.
#pragma once

#include <QPushButton>
#include <QScrollArea>
#include <QWidget>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "picture.h"

class QKeyEvent;

namespace platform {

class TForm;

// A click or key handler; every handler of both programs ignores its sender.
using TNotifyEvent = std::function<void()>;

// Place, visibility and click of any control. The widget itself lives in the derived class.
class TControl {
 public:
  TControl(QWidget& widget, TForm& form, std::string name);
  TControl(const TControl&) = delete;
  TControl& operator=(const TControl&) = delete;
  virtual ~TControl() = default;

  const std::string& Name() const { return name_; }
  int Left() const { return widget_.x(); }
  int Top() const { return widget_.y(); }
  int Width() const { return widget_.width(); }
  int Height() const { return widget_.height(); }
  void SetLeft(int left);
  void SetTop(int top);
  bool Visible() const { return !widget_.isHidden(); }
  void SetVisible(bool visible);
  void Show() { SetVisible(true); }
  void Hide() { SetVisible(false); }

  // What a screen reader speaks for the control.
  void SetAccessibleName(const std::string& name);

  void SetOnClick(TNotifyEvent handler) { onClick_ = std::move(handler); }
  bool HasClickHandler() const { return static_cast<bool>(onClick_); }
  // Runs the click handler as a mouse click on this control would; errors end in the error box.
  virtual void Click();

  QWidget& Widget() { return widget_; }
  const QWidget& Widget() const { return widget_; }

 protected:
  void SetBounds(int left, int top, int width, int height);

 private:
  QWidget& widget_;
  TForm& form_;
  std::string name_;
  TNotifyEvent onClick_;
};

// A picture control: draws its picture at the picture's own size from its top-left corner,
// clipped to the control, never scaled. It takes every click on it, handler or not.
class TImage final : public QWidget, public TControl {
 public:
  TImage(TForm& form, std::string name, int left, int top, int width, int height);
  void SetPicture(std::shared_ptr<const TPicture> picture);
  const TPicture* Picture() const { return picture_.get(); }

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

 private:
  std::shared_ptr<const TPicture> picture_;
  bool pressed_ = false;
};

// A text label that sizes itself to its text (left edge fixed) and paints its whole rectangle.
class TLabel final : public QWidget, public TControl {
 public:
  // Starts with its designed text and size; later texts size it anew.
  TLabel(TForm& form, std::string name, int left, int top, int width, int height,
         std::string caption, const QFont& font, QColor background);
  // Text is 8-bit: each byte is the character with the same code.
  const std::string& Caption() const { return caption_; }
  void SetCaption(std::string caption);

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;

 private:
  std::string caption_;
  QColor background_;
};

// A push button: clicked with the mouse, or with Space or Enter while it has the focus.
class TButton final : public QPushButton, public TControl {
 public:
  TButton(TForm& form, std::string name, int left, int top, int width, int height,
          const std::string& caption, const QFont& font);
  bool Enabled() const { return isEnabled(); }
  void SetEnabled(bool enabled) { setEnabled(enabled); }
  std::string Caption() const;
  // A button takes a click only while it is enabled.
  void Click() override;

 protected:
  void keyPressEvent(QKeyEvent* event) override;
};

// A top-level window with a fixed-place client area. Scroll bars appear when the client area is
// smaller than the area that the visible controls occupy.
class TForm : public QScrollArea {
 public:
  TForm();
  ~TForm() override;

  // Runs once, right after the window's controls are built (see TApplication::CreateForm).
  virtual void FormCreate() {}

  void SetCaption(const std::string& caption);
  void SetBackground(QColor colour);
  // Places the outer frame's top-left corner and sizes the client area.
  void SetPlacement(int outerLeft, int outerTop, int clientWidth, int clientHeight);

  // The control that Escape presses while it is visible and enabled.
  void SetCancelButton(TButton* button) { cancelButton_ = button; }
  // Closes the window; closing the main window ends the program once the handler has returned.
  void Close();
  bool Closed() const { return closed_; }

  // Every control in stacking order, bottom first.
  const std::vector<TControl*>& Controls() const { return controls_; }
  TControl* FindControl(const std::string& name) const;
  // The topmost visible control under a client-area point, or nullptr.
  TControl* ControlAt(int x, int y) const;

  // Gives the focus to the first visible, enabled button in tab order, as a new window does.
  void FocusFirstButton();

  QWidget& Canvas() { return *canvas_; }
  void Register(TControl& control);
  void ControlsChanged();

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  void closeEvent(QCloseEvent* event) override;

 private:
  QWidget* canvas_;
  std::vector<TControl*> controls_;
  TButton* cancelButton_ = nullptr;
  bool closed_ = false;
};

}  // namespace platform
