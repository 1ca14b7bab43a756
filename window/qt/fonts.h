// The faces the window draws its texts with, compiled into the program so that every machine
// draws the same.
#pragma once

#include <QFont>

#include "design.h"

namespace fonts {

// Registers the embedded faces once; later calls do nothing.
void RegisterEmbeddedFonts();
QFont FontFor(design::Font font);

}  // namespace fonts
