// Each control keeps its own state and mirrors every change into its element.
#include "controls.h"

#include "form.h"
#include "runhandler.h"

namespace platform::web {

WebControl::WebControl(WebForm& form, std::string name, const dom::Rect& place, bool visible)
    : form_(form), name_(std::move(name)), place_(place), visible_(visible) {
  // Only looks the element up and writes nothing to it, so the place and visibility passed in must
  // already match the markup.
  dom::Find(name_);
}

void WebControl::SetLeft(int left) {
  place_.left = left;
  dom::Place(name_, place_.left, place_.top);
}

void WebControl::SetTop(int top) {
  place_.top = top;
  dom::Place(name_, place_.left, place_.top);
}

void WebControl::SetVisible(bool visible) {
  // An unchanged value never reaches the page. An element that has drifted from visible_ is
  // therefore not put right here, only by Claim.
  if (visible_ == visible) return;
  visible_ = visible;
  dom::SetHidden(name_, !visible);
}

void WebControl::Click() {
  if (!onClick_) return;
  // The handler may pause for a box's answer, so the form is told through this callback rather
  // than by a following statement. It captures this, so the control must outlive the wait.
  RunHandler(onClick_, [this] { form_.Handled(); });
}

// A place is not part of the claim: only SetLeft and SetTop send one.
void WebControl::Claim() const { dom::Claim(name_, !visible_, dom::NoDisabled, nullptr); }

WebImage::WebImage(WebForm& form, std::string name, const dom::Rect& place, bool visible)
    : WebControl(form, std::move(name), place, visible) {}

WebLabel::WebLabel(WebForm& form, std::string name, const dom::Rect& place, std::string caption,
                   bool visible)
    : WebControl(form, std::move(name), place, visible), caption_(std::move(caption)) {}

// The page measures the text and sizes the element; the form never frames a label, so its
// own rectangle need not follow.
void WebLabel::SetCaption(const std::string& caption) {
  caption_ = caption;
  dom::SetText(Name(), caption_);
}

void WebLabel::Claim() const { dom::Claim(Name(), !Visible(), dom::NoDisabled, &caption_); }

WebButton::WebButton(WebForm& form, std::string name, const dom::Rect& place, std::string caption,
                     bool visible)
    : WebControl(form, std::move(name), place, visible), caption_(std::move(caption)) {}

void WebButton::SetEnabled(bool enabled) {
  if (enabled_ == enabled) return;
  enabled_ = enabled;
  dom::SetDisabled(Name(), !enabled);
}

void WebButton::Click() {
  // page_click checks only visibility, so a greyed button's click is stopped here.
  if (CanBePressed()) WebControl::Click();
}

// The sense flips, since the page is told of disabled: enabled gives 0, greyed gives 1.
void WebButton::Claim() const { dom::Claim(Name(), !Visible(), enabled_ ? 0 : 1, &caption_); }

}  // namespace platform::web
