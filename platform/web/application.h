// The page's application: the door through which the page's events reach the form.
#pragma once

#include <functional>
#include <string>

#include "form.h"
#include "runhandler.h"

namespace platform::web {

// The title message and error boxes carry: the program's name, as on the desktop.
void SetApplicationTitle(std::string title);
const std::string& ApplicationTitle();

// From now on the page's clicks and keys go to `form`; `formCreate` is its start-up, run when
// the page asks for it (at once, or when a driver says so).
void SetMainForm(WebForm& form, std::function<Task()> formCreate);

// A box opens over the main form, or has been answered. While it is open the form is not active
// and frames no focus, and its frames follow its controls to where the handler has put them so
// far, as a desktop window repaints beneath its box; the box keeps the page's focus. Once it is
// answered the form is active again, and the end of the handler that asked frames its focus.
void SetBoxOpen(bool open);

}  // namespace platform::web
