// What each picture control of the design shows, drawn by the code in data/pictures: the
// window on the screen and the page's exported picture files paint the same.
#pragma once

#include <functional>

#include "design.h"

class QPainter;

namespace pelmo::window {

// A whole picture: its size in pixels (a control may show only its top-left part) and the code
// that paints it, origin at its top-left corner.
struct DesignPicture {
  int width = 0;
  int height = 0;
  std::function<void(QPainter&)> paint;
};

// The picture of a picture control; width 0 for a control that shows none.
DesignPicture PictureOf(const design::Control& control);

}  // namespace pelmo::window
