// Black outside, yellow inside, in whole pixels so that a frame stays sharp at any scale.
#include "frames.h"

#include <QApplication>
#include <QPainter>
#include <QPainterPath>

#include "colour.h"
#include "look.h"

namespace platform {

namespace {

// The pixels the frame around a rectangle covers.
QRegion FrameRing(const QRect& around) {
  // The ring lies wholly outside the rectangle, so the control's own pixels never belong to the
  // region.
  const QRect outer = around.adjusted(-FrameWidth, -FrameWidth, FrameWidth, FrameWidth);
  return QRegion(outer).subtracted(QRegion(around));
}

void PaintFrame(QPainter& painter, const QRect& around) {
  const QRect inner =
      around.adjusted(-FrameYellowWidth, -FrameYellowWidth, FrameYellowWidth, FrameYellowWidth);
  // Each path holds two nested rectangles; the path's default odd-even fill leaves the inner one
  // hollow. With a single rectangle the fill would cover the control.
  QPainterPath black, yellow;
  black.addRect(around.adjusted(-FrameWidth, -FrameWidth, FrameWidth, FrameWidth));
  black.addRect(inner);
  yellow.addRect(inner);
  yellow.addRect(around);
  painter.fillPath(black, ToQColor(FrameBlack));
  painter.fillPath(yellow, ToQColor(FrameYellow));
}

}  // namespace

FrameOverlay::FrameOverlay(QWidget& parent, std::function<std::vector<QRect>()> framed)
    : QWidget(&parent), framed_(std::move(framed)) {
  setAttribute(Qt::WA_TransparentForMouseEvents);
  // Code can give it the focus, but Tab skips it and clicks pass through it.
  setFocusPolicy(Qt::ClickFocus);
  connect(qApp, &QApplication::focusChanged, this, [this] { Refresh(); });
}

void FrameOverlay::Refresh() {
  const QRegion rings = Rings();
  if (rings == drawn_) return;
  // The old rings are included so that a frame that moved or went away is erased; drawn_ starts
  // empty, so the first call repaints the new rings only.
  update(rings.united(drawn_));
  drawn_ = rings;
}

void FrameOverlay::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  for (const QRect& framed : framed_()) PaintFrame(painter, framed);
}

QRegion FrameOverlay::Rings() const {
  QRegion rings;
  for (const QRect& framed : framed_()) rings += FrameRing(framed);
  return rings;
}

}  // namespace platform
