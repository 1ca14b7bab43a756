// The DOM calls of dom.h, recorded in fakedom::Current() where a test looks, ignored elsewhere.
#include "fakedom.h"

namespace fakedom {

Page& Current() {
  static Page page;
  return page;
}

}  // namespace fakedom

namespace platform::web::dom {

void Find(const std::string&) {}
void Place(const std::string&, int, int) {}
void SetHidden(const std::string&, bool) {}
void SetDisabled(const std::string&, bool) {}
void SetText(const std::string&, const std::string&) {}
void Focus(const std::string& id) { fakedom::Current().focused = id; }
void Frame(const std::string& frame, const Rect* around) {
  fakedom::Current().frames[frame] = around ? std::optional<Rect>(*around) : std::nullopt;
}
void Speak(const std::string&) {}
void Show() {}
void Claim(const std::string&, bool, int, const std::string*) {}
void End() { fakedom::Current().ended = true; }
std::string Utf8(const std::string& latin1) { return latin1; }

}  // namespace platform::web::dom
