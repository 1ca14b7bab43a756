// The three kinds of control a designed window is made of: pictures, labels and push buttons,
// placed in client-area pixels and stacked in the order they are created on their form
// (formwindow.h). Each control holds its Qt widget; the game sees only the interfaces of ui.h.
#pragma once

#include <QColor>
#include <QFont>

#include <memory>
#include <string>

#include "picture.h"
#include "ui.h"

class QWidget;

namespace platform {

class TForm;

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

  void SetClickHandler(ui::ClickHandler handler) override { onClick_ = std::move(handler); }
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
  ui::ClickHandler onClick_;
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

}  // namespace platform
