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

// The main form's frames follow its controls to where the handler has put them so far, as a
// desktop window repaints beneath a box; the box then keeps the page's focus.
void RefreshFramesBeforeBox();

}  // namespace platform::web
