// Start-up of the game window: bind the pictures, read the card files, offer the rules.
#pragma once

namespace pelmo {

// The window's FormCreate. An input/output error from the card files ends it early and
// leaves the later steps undone; the platform shows the error.
void StartUp();

void BindPictures();
void SetInitialValues();
void DisablePlayButtons();

}  // namespace pelmo
