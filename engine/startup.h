// Start-up of the game window: bind the pictures, read the card files, offer the rules.
#pragma once

#include "task.h"

namespace pelmo {

// The window's FormCreate. An input/output error from the card files ends it early and
// leaves the later steps undone; the platform shows the error. The rules question is awaited.
platform::Task StartUp();

void BindPictures();
void SetInitialValues();
void DisablePlayButtons();

}  // namespace pelmo
