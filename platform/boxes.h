// The real modal boxes on the screen, which a person answers.
#pragma once

#include <string>

#include "dialogs.h"

namespace platform {

// Shows the box of the given kind with its text and waits for the answer: true for Yes.
bool ShowBox(DialogKind kind, const std::string& text);

}  // namespace platform
