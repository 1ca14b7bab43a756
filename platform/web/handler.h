// The one place where an error that leaves one of the page's handlers is caught and shown.
#pragma once

#include <functional>

namespace platform::web {

// Runs a handler; an error that leaves it is shown in the error box and the page goes on.
void RunHandler(const std::function<void()>& handler);

}  // namespace platform::web
