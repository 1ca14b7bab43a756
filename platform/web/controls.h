// The three kinds of control a designed window is made of, each owning the element of the page
// that bears its designed name: pictures, labels and push buttons, placed in client-area pixels and
// stacked in the order they are made. The game sees only the interfaces of ui.h.
#pragma once

#include <string>

#include "dom.h"
#include "ui.h"

namespace platform::web {

class WebForm;

// Name, place, visibility and click of any control.
class WebControl : public virtual ui::Control {
 public:
  WebControl(const WebControl&) = delete;
  WebControl& operator=(const WebControl&) = delete;

  const std::string& Name() const override { return name_; }
  int Left() const override { return place_.left; }
  int Top() const override { return place_.top; }
  void SetLeft(int left) override;
  void SetTop(int top) override;
  bool Visible() const override { return visible_; }
  void SetVisible(bool visible) override;
  // The rectangle the control covers, for the frames.
  const dom::Rect& Place() const { return place_; }

  void SetClickHandler(ui::ClickHandler handler) override { onClick_ = std::move(handler); }
  // Runs the click handler as a mouse click on the control would; errors end in the error box,
  // and the form hears that a handler ran.
  void Click() override;
  // Writes the control's whole state into its element, which shows it already unless the
  // page's first screen drifted from the program (see WebForm::ShowAndFocus).
  virtual void Claim() const;

 protected:
  // The element already shows the control as designed, visible or not.
  WebControl(WebForm& form, std::string name, const dom::Rect& place, bool visible);

 private:
  WebForm& form_;
  std::string name_;
  dom::Rect place_;
  bool visible_ = true;
  ui::ClickHandler onClick_;
};

// A picture control: its picture at the picture's own size from the top-left corner, clipped
// to the control. A clickable one (a card) is a button to a screen reader.
class WebImage final : public WebControl, public ui::Image {
 public:
  WebImage(WebForm& form, std::string name, const dom::Rect& place, bool visible);
};

// A label that sizes itself to its text, left edge fixed.
class WebLabel final : public WebControl, public ui::Label {
 public:
  WebLabel(WebForm& form, std::string name, const dom::Rect& place, std::string caption,
           bool visible);
  const std::string& Caption() const override { return caption_; }
  void SetCaption(const std::string& caption) override;
  void Claim() const override;

 private:
  std::string caption_;
};

// A push button: clicked, or pressed with Space or Enter while it has the form's focus, only
// while it is visible and enabled.
class WebButton final : public WebControl, public ui::Button {
 public:
  WebButton(WebForm& form, std::string name, const dom::Rect& place, std::string caption,
            bool visible);
  bool Enabled() const override { return enabled_; }
  void SetEnabled(bool enabled) override;
  std::string Caption() const override { return caption_; }
  void Click() override;
  void Claim() const override;
  bool CanBePressed() const { return Visible() && Enabled(); }

 private:
  std::string caption_;
  bool enabled_ = true;
};

}  // namespace platform::web
