// The page's boxes: one modal dialog over the table. The handler that opens one pauses, the
// page running on, until the page's script hands in the answer (page_answer).
#pragma once

#include <functional>
#include <string>

#include "dialogs.h"

namespace platform::web {

// Installs the page's boxes as the real boxes (see dialogs.h).
void InstallBoxes();

// Hears of every box the page opens, before it opens: its kind and its text.
void SetBoxObserver(std::function<void(DialogKind kind, const std::string& text)> observer);

}  // namespace platform::web
