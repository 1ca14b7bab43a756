// The four suit symbols as paths in a unit square, mapped to the rectangle asked for.
#include "suits.h"

#include <QPainter>
#include <QTransform>

namespace pictures {

namespace {

// Builds each symbol in a unit square with y pointing down, then stretches it to the caller's
// rectangle. PaintSuitSymbol joins the path with its colour and can turn it; smooth edges are up
// to the caller's render hints.
constexpr QColor SuitRed(208, 0, 0);
constexpr QColor SuitBlack(0, 0, 0);

QPainterPath DiamondPath() {
  QPainterPath path;
  path.moveTo(0.5, 0.0);
  path.quadTo(0.72, 0.3, 0.92, 0.5);
  path.quadTo(0.72, 0.7, 0.5, 1.0);
  path.quadTo(0.28, 0.7, 0.08, 0.5);
  path.quadTo(0.28, 0.3, 0.5, 0.0);
  return path;
}

QPainterPath HeartPath() {
  QPainterPath path;
  path.moveTo(0.5, 0.24);
  path.cubicTo(0.44, 0.02, 0.0, -0.02, 0.0, 0.32);
  path.cubicTo(0.0, 0.6, 0.36, 0.74, 0.5, 1.0);
  path.cubicTo(0.64, 0.74, 1.0, 0.6, 1.0, 0.32);
  path.cubicTo(1.0, -0.02, 0.56, 0.02, 0.5, 0.24);
  return path;
}

// A flared stem under the club and the spade.
void AddStem(QPainterPath& path) {
  path.moveTo(0.5, 0.55);
  path.cubicTo(0.5, 0.8, 0.42, 0.94, 0.28, 1.0);
  path.lineTo(0.72, 1.0);
  path.cubicTo(0.58, 0.94, 0.5, 0.8, 0.5, 0.55);
}

QPainterPath ClubPath() {
  QPainterPath path;
  // The circles overlap; the default odd-even rule would leave holes where two of them meet.
  path.setFillRule(Qt::WindingFill);
  constexpr double r = 0.235;
  path.addEllipse(QPointF(0.5, 0.25), r, r);
  path.addEllipse(QPointF(0.245, 0.59), r, r);
  path.addEllipse(QPointF(0.755, 0.59), r, r);
  // Closes the gap that the three lobes leave between them.
  path.addEllipse(QPointF(0.5, 0.52), 0.12, 0.12);
  AddStem(path);
  return path;
}

QPainterPath SpadePath() {
  QPainterPath path;
  // The stem overlaps the body and runs the same way round, so winding fill keeps the shared part
  // solid.
  path.setFillRule(Qt::WindingFill);
  path.moveTo(0.5, 0.0);
  path.cubicTo(0.36, 0.24, 0.0, 0.38, 0.0, 0.6);
  path.cubicTo(0.0, 0.86, 0.34, 0.88, 0.5, 0.7);
  path.cubicTo(0.66, 0.88, 1.0, 0.86, 1.0, 0.6);
  path.cubicTo(1.0, 0.38, 0.64, 0.24, 0.5, 0.0);
  AddStem(path);
  return path;
}

QPainterPath UnitPath(Suit suit) {
  switch (suit) {
    case Suit::Diamonds:
      return DiamondPath();
    case Suit::Hearts:
      return HeartPath();
    case Suit::Clubs:
      return ClubPath();
    case Suit::Spades:
      return SpadePath();
  }
  // Reached only by a value outside the four suits; the empty path draws nothing.
  return {};
}

}  // namespace

QPainterPath SuitPath(Suit suit, const QRectF& rect) {
  // Points are scaled first, then moved: with the rectangle (6, 6, 20, 21), the point (0.5, 0)
  // goes to (6 + 0.5 * 20, 6) = (16, 6).
  const QTransform toRect =
      QTransform::fromTranslate(rect.left(), rect.top()).scale(rect.width(), rect.height());
  return toRect.map(UnitPath(suit));
}

QColor SuitColor(Suit suit) {
  return suit == Suit::Diamonds || suit == Suit::Hearts ? SuitRed : SuitBlack;
}

void PaintSuitSymbol(QPainter& painter, Suit suit, const QRectF& rect, bool upsideDown) {
  painter.save();
  if (upsideDown) {
    // These act on points in reverse order: centre to origin, half turn, and back. With that same
    // rectangle, the centre is (16, 16.5) and the top point (16, 6) ends at (16, 27).
    painter.translate(rect.center());
    painter.rotate(180);
    painter.translate(-rect.center());
  }
  painter.setPen(Qt::NoPen);
  painter.setBrush(SuitColor(suit));
  painter.drawPath(SuitPath(suit, rect));
  painter.restore();
}

}  // namespace pictures
