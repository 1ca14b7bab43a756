// The focus frame's rings as a player sees them on each side of a control: read in the screen's
// pixels, at whatever scale the test runs (QT_SCALE_FACTOR), from a picture of the window.
#pragma once

#include <QColor>
#include <QImage>
#include <QRect>

#include <array>
#include <cmath>
#include <ostream>

#include "colour.h"
#include "look.h"

namespace pelmo_test {

// What one side shows, read from outside the control inwards: the black ring's pixels, then the
// yellow ring's, and whether the ground shows between the yellow ring and the control.
struct FrameSide {
  int black = 0, yellow = 0;
  bool groundInside = false;
  bool operator==(const FrameSide&) const = default;
};

inline std::ostream& operator<<(std::ostream& out, const FrameSide& side) {
  return out << "{black " << side.black << ", yellow " << side.yellow
             << (side.groundInside ? ", the ground inside}" : "}");
}

// Left, top, right, bottom.
using FrameSides = std::array<FrameSide, 4>;

// `window`: the window's picture; `control`: the framed control in the window's own (logical)
// pixels; `ground`: the colour around it. Each side is read along one line across it, near the
// control's left end or its middle, where no text lies, from a frame's width and a little more
// outside the control (or from the picture's edge) inwards.
inline FrameSides ReadFrameSides(const QImage& window, const QRect& control, QColor ground) {
  const qreal scale = window.devicePixelRatio();
  const int reach = static_cast<int>(std::ceil(6 * scale));
  const auto at = [&](qreal logical) { return static_cast<int>(std::floor(logical * scale)); };
  const int left = at(control.left()), top = at(control.top());
  const int right = at(control.left() + control.width()) - 1;
  const int bottom = at(control.top() + control.height()) - 1;
  const int across = at(control.left() + 6), middle = at(control.top() + control.height() / 2.0);
  // Walks from (x, y) towards the control in steps of (dx, dy), `steps` pixels at most.
  const auto read = [&](int x, int y, int dx, int dy, int steps) {
    const QColor black = platform::ToQColor(platform::FrameBlack);
    const QColor yellow = platform::ToQColor(platform::FrameYellow);
    FrameSide side;
    int step = 0;
    const auto colour = [&] { return window.pixelColor(x + dx * step, y + dy * step); };
    const auto inside = [&] {
      return x + dx * step >= 0 && x + dx * step < window.width() && y + dy * step >= 0 &&
             y + dy * step < window.height();
    };
    while (step < steps && !inside()) ++step;
    while (step < steps && colour() != black) ++step;
    for (; step < steps && colour() == black; ++step) ++side.black;
    for (; step < steps && colour() == yellow; ++step) ++side.yellow;
    side.groundInside = step < steps && colour() == ground;
    return side;
  };
  // A frame at the window's edge lies over the control's edge: read that far into it.
  const int steps = 2 * reach;
  return {read(left - reach, middle, 1, 0, steps), read(across, top - reach, 0, 1, steps),
          read(right + reach, middle, -1, 0, steps), read(across, bottom + reach, 0, -1, steps)};
}

// The frame is whole: both rings on every side and alike on all four, as wide together as the
// frame at this scale (each ring as designed at a whole scale), and nothing of the ground
// between the frame and the control.
inline bool WholeFrame(const FrameSides& sides, qreal scale) {
  const FrameSide first = sides[0];
  const bool whole = std::round(scale) == scale;
  if (first.groundInside ||
      first.black + first.yellow != std::lround(platform::FrameWidth * scale) ||
      (whole && (first.black != platform::FrameBlackWidth * scale ||
                 first.yellow != platform::FrameYellowWidth * scale))) {
    return false;
  }
  for (const FrameSide& side : sides) {
    if (side != first) return false;
  }
  return true;
}

}  // namespace pelmo_test
