// A DOM that only remembers what the page's controls last asked of it.
#pragma once

#include <map>
#include <optional>
#include <string>

#include "web/dom.h"

namespace fakedom {

struct Page {
  std::map<std::string, std::optional<platform::web::dom::Rect>> frames;  // by frame name
  std::string focused;  // the element with the page's focus
  bool ended = false;
};

// The page as the controls left it; a new test starts from an empty one.
Page& Current();

}  // namespace fakedom
