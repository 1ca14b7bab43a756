// Black outside, yellow inside, in whole pixels of the screen so that a frame stays sharp, and
// its sides alike, at any scale.
#include "frames.h"

#include <QApplication>
#include <QEvent>
#include <QPainter>

#include <algorithm>
#include <cmath>

#include "colour.h"
#include "look.h"

namespace platform {

namespace {

// A frame in the screen's pixels: what it surrounds, and its rings' widths, the same on every
// side. At a fractional scale a control's edge may fall inside a pixel: the frame surrounds the
// pixels the control covers whole, so that its yellow ring reaches the control's edge and no line
// of the ground shows between them.
struct PixelFrame {
  QRect inside;
  int yellow, black;

  int Width() const { return yellow + black; }
  QRect Outside() const { return inside.adjusted(-Width(), -Width(), Width(), Width()); }
};

int Floor(int logical, qreal scale) { return static_cast<int>(std::floor(logical * scale)); }
int Ceil(int logical, qreal scale) { return static_cast<int>(std::ceil(logical * scale)); }

// `around` and `area`, the window's contents, in the overlay's pixels, which start at the
// window's corner and so at a pixel of the screen. Where the contents end within a frame's width
// of the control, that side's rings lie over the control's edge rather than past the window's.
PixelFrame InPixels(const QRect& around, const QRect& area, qreal scale) {
  const int yellow = std::max(1, qRound(FrameYellowWidth * scale));
  const int black = std::max(1, qRound(FrameWidth * scale) - yellow);
  const int width = yellow + black;
  const int left = std::max(Ceil(around.left(), scale), Ceil(area.left(), scale) + width);
  const int top = std::max(Ceil(around.top(), scale), Ceil(area.top(), scale) + width);
  const int right =  // one past the last pixel, as the bottom
      std::min(Floor(around.left() + around.width(), scale),
               Floor(area.left() + area.width(), scale) - width);
  const int bottom = std::min(Floor(around.top() + around.height(), scale),
                              Floor(area.top() + area.height(), scale) - width);
  return {QRect(left, top, std::max(0, right - left), std::max(0, bottom - top)), yellow, black};
}

// The overlay's pixels that a rectangle of the screen's touches.
QRect ToLogical(const QRect& pixels, qreal scale) {
  return QRectF(pixels.x() / scale, pixels.y() / scale, pixels.width() / scale,
                pixels.height() / scale)
      .toAlignedRect();
}

QRegion RingRegion(const PixelFrame& frame, qreal scale) {
  return QRegion(ToLogical(frame.Outside(), scale))
      .subtracted(QRegion(ToLogical(frame.inside, scale).adjusted(1, 1, -1, -1)));
}

// In the screen's pixels: the painter draws one to one.
void PaintFrame(QPainter& painter, const PixelFrame& frame) {
  const QRect outside = frame.Outside();
  const QRect yellowOutside =
      frame.inside.adjusted(-frame.yellow, -frame.yellow, frame.yellow, frame.yellow);
  const QRegion black = QRegion(outside).subtracted(QRegion(yellowOutside));
  const QRegion yellow = QRegion(yellowOutside).subtracted(QRegion(frame.inside));
  for (const QRect& part : black) painter.fillRect(part, ToQColor(FrameBlack));
  for (const QRect& part : yellow) painter.fillRect(part, ToQColor(FrameYellow));
}

}  // namespace

FrameOverlay::FrameOverlay(QWidget& contents, std::function<std::vector<QRect>()> framed)
    : QWidget(contents.parentWidget()), contents_(contents), framed_(std::move(framed)) {
  setAttribute(Qt::WA_TransparentForMouseEvents);
  setFocusPolicy(Qt::ClickFocus);
  resize(parentWidget()->size());
  parentWidget()->installEventFilter(this);
  contents_.installEventFilter(this);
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

bool FrameOverlay::eventFilter(QObject* watched, QEvent* event) {
  if (watched == parentWidget() && event->type() == QEvent::Resize) {
    resize(parentWidget()->size());
    Refresh();
  } else if (watched == &contents_ && event->type() == QEvent::Move) {
    Refresh();
  }
  return QWidget::eventFilter(watched, event);
}

void FrameOverlay::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  const qreal scale = devicePixelRatioF();
  painter.setWorldTransform(QTransform::fromScale(1 / scale, 1 / scale));
  for (const QRect& framed : Framed()) PaintFrame(painter, InPixels(framed, rect(), scale));
}

std::vector<QRect> FrameOverlay::Framed() const {
  std::vector<QRect> framed = framed_();
  for (QRect& rect : framed) rect.translate(contents_.pos());
  return framed;
}

QRegion FrameOverlay::Rings() const {
  const qreal scale = devicePixelRatioF();
  QRegion rings;
  for (const QRect& framed : Framed()) rings += RingRegion(InPixels(framed, rect(), scale), scale);
  return rings;
}

}  // namespace platform
