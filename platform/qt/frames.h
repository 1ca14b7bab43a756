// The frames over the table: a clear ring around a control that shows on the green table and on
// a white card alike.
#pragma once

#include <QRegion>
#include <QWidget>

#include <functional>
#include <vector>

#include "accessibility.h"

namespace platform {

// Over the window's contents, the whole client area, and transparent to the mouse: draws a
// frame around each rectangle it is given. A frame is never cut by the end of the controls'
// area: the overlay covers what the window shows, and where the window's contents end within a
// frame's width of a control, that side's rings lie over the control's edge instead. It also
// holds Qt's keyboard focus while the focused button is hidden (see TForm).
class FrameOverlay final : public QWidget, public Described {
 public:
  // `contents`: the scrolled widget that holds the controls, in a viewport that the overlay
  // covers. `framed`: the rectangles, in the contents' pixels, to frame now.
  FrameOverlay(QWidget& contents, std::function<std::vector<QRect>()> framed);

  // Repaints where a frame was or now is, and nowhere else: the overlay lies over the whole
  // table, and repainting all of it would repaint every card beneath at each move.
  void Refresh();

  QAccessibleInterface* Describe() override { return DescribeAsHidden(this); }

 protected:
  void paintEvent(QPaintEvent*) override;
  // Follows the viewport's size and the contents' scrolling.
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  std::vector<QRect> Framed() const;  // in the overlay's pixels
  QRegion Rings() const;

  QWidget& contents_;
  std::function<std::vector<QRect>()> framed_;
  QRegion drawn_;  // where the frames were last drawn
};

}  // namespace platform
