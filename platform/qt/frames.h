// The frames over the table: a clear ring around a control that shows on the green table and on
// a white card alike.
#pragma once

#include <QRegion>
#include <QWidget>

#include <functional>
#include <vector>

#include "accessibility.h"

namespace platform {

// Above every control, and transparent to the mouse: draws a frame around each rectangle it is
// given. It also holds Qt's keyboard focus while the focused button is hidden (see TForm).
class FrameOverlay final : public QWidget, public Described {
 public:
  // `framed`: the rectangles, in the parent's pixels, to frame now.
  FrameOverlay(QWidget& parent, std::function<std::vector<QRect>()> framed);

  // Repaints where a frame was or now is, and nowhere else: the overlay lies over the whole
  // table, and repainting all of it would repaint every card beneath at each move.
  void Refresh();

  QAccessibleInterface* Describe() override { return DescribeAsHidden(this); }

 protected:
  void paintEvent(QPaintEvent*) override;

 private:
  QRegion Rings() const;

  std::function<std::vector<QRect>()> framed_;
  QRegion drawn_;  // where the frames were last drawn
};

}  // namespace platform
