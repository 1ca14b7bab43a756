// The one place where an error that leaves a handler of either program is caught and shown,
// whichever toolkit runs it.
#pragma once

#include <functional>

#include "textfile.h"

namespace platform {

// Runs a handler; an error that leaves it is shown in the error box (its own text with a full
// stop) and the program goes on. No exception ever crosses a toolkit's event loop.
void RunHandler(const std::function<void()>& handler);

// Who also hears which file failed: the terminal on the desktop, the browser's console in the
// page. Nobody until a toolkit sets it.
void SetFileErrorReporter(std::function<void(const EInOutError& error)> reporter);

}  // namespace platform
