// The one place where an error that leaves a handler of either program is caught and shown,
// whichever toolkit runs it, and the gate that lets one handler run at a time.
#pragma once

#include <functional>

#include "task.h"
#include "textfile.h"

namespace platform {

// Runs a handler; an error that leaves it, before or after a wait, is shown in the error box
// (its own text with a full stop) and the program goes on. `finished` runs once the handler
// has returned, its waits answered and its error shown. No exception ever crosses a toolkit's
// event loop. While a handler waits, a handler that comes is dropped, as a window under a
// modal box takes no input.
void RunHandler(const std::function<Task()>& handler, std::function<void()> finished = {});

// Whether a handler has started and not yet finished: it waits for an answer.
bool HandlerWaits();
// Runs `action` once no handler waits: now, or after the waiting one has finished.
void WhenNoHandlerWaits(std::function<void()> action);

// Who also hears which file failed: the terminal on the desktop, the browser's console in the
// page. Nobody until a toolkit sets it.
void SetFileErrorReporter(std::function<void(const EInOutError& error)> reporter);

}  // namespace platform
