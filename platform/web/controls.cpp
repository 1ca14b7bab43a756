// Each control keeps its own state and mirrors every change into its element.
#include "controls.h"

#include "form.h"
#include "runhandler.h"

namespace platform::web {

WebControl::WebControl(WebForm& form, std::string name, const dom::Rect& place)
    : form_(form), name_(std::move(name)), place_(place) {}

void WebControl::SetLeft(int left) {
  place_.left = left;
  dom::Place(name_, place_.left, place_.top);
}

void WebControl::SetTop(int top) {
  place_.top = top;
  dom::Place(name_, place_.left, place_.top);
}

void WebControl::SetVisible(bool visible) {
  if (visible_ == visible) return;
  visible_ = visible;
  dom::SetHidden(name_, !visible);
}

void WebControl::Click() {
  if (!onClick_) return;
  RunHandler(onClick_);
  form_.Handled();
}

WebImage::WebImage(WebForm& form, std::string name, const dom::Rect& place,
                   const std::string& picture, const std::string& accessibleName, bool clickable,
                   bool visible)
    : WebControl(form, std::move(name), place) {
  dom::AddPicture(Name(), place, picture, accessibleName, clickable);
  SetVisible(visible);
}

WebLabel::WebLabel(WebForm& form, std::string name, const dom::Rect& place, std::string caption,
                   const std::string& look, bool statusLine)
    : WebControl(form, std::move(name), place), caption_(std::move(caption)) {
  dom::AddLabel(Name(), place, caption_, look, statusLine);
}

// The page measures the text and sizes the element; the form never frames a label, so its
// own rectangle need not follow.
void WebLabel::SetCaption(const std::string& caption) {
  caption_ = caption;
  dom::SetText(Name(), caption_);
}

WebButton::WebButton(WebForm& form, std::string name, const dom::Rect& place, std::string caption,
                     const std::string& look, bool visible)
    : WebControl(form, std::move(name), place), caption_(std::move(caption)) {
  dom::AddButton(Name(), place, caption_, look);
  SetVisible(visible);
}

void WebButton::SetEnabled(bool enabled) {
  if (enabled_ == enabled) return;
  enabled_ = enabled;
  dom::SetDisabled(Name(), !enabled);
}

void WebButton::Click() {
  if (CanBePressed()) WebControl::Click();
}

}  // namespace platform::web
