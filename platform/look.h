// What both toolkits draw alike, as plain numbers: the focus frame's two rings, which the
// desktop paints, and the grey of an ordinary button. The page's style sheets are written from
// them at build time (tools/web-export).
#pragma once

namespace platform {

struct Rgb {
  int red, green, blue;
};

// The frame around the focused control and the card under the cursor: black outside, yellow
// inside, in whole pixels, so that it shows on the green table and on a white card alike.
inline constexpr int FrameBlackWidth = 2, FrameYellowWidth = 2;
inline constexpr int FrameWidth = FrameBlackWidth + FrameYellowWidth;
inline constexpr Rgb FrameBlack = {0, 0, 0}, FrameYellow = {255, 221, 0};

// The grey the page paints an ordinary button, a box and flashpic's window with: a button's face
// in the desktop's style, which the desktop takes from its style itself.
inline constexpr Rgb Face = {239, 239, 239};

}  // namespace platform
