// A toolkit-free colour (look.h, the design) as Qt paints it.
#pragma once

#include <QColor>

#include "look.h"

namespace platform {

inline QColor ToQColor(Rgb colour) { return QColor(colour.red, colour.green, colour.blue); }

}  // namespace platform
