// The real modal boxes on the screen, which a person answers.
#pragma once

#include <string>

#include "dialogs.h"

class QWidget;

namespace platform {

// Shows the box of the given kind with its text and waits for the answer: true for Yes. A box
// with an owner is that window's own: the window system keeps it with the window and above it,
// whether the window is active or not. Without one it stands alone, centred on the screen.
bool ShowBox(DialogKind kind, const std::string& text, QWidget* owner);

}  // namespace platform
