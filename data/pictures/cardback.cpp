// The card back: a red card with a white inner border, a diamond lattice and a centre medallion,
// in the top-left corner of a white picture.
#include "pictures.h"

#include <QPainter>
#include <QPainterPath>

namespace pictures {

namespace {

constexpr QColor BackRed(190, 20, 36);
constexpr QColor DarkRed(110, 0, 10);
constexpr QColor LatticeRed(240, 120, 130);

// The card is a little larger than the part that a card control shows, so its design is
// centred on that visible part.
constexpr QRectF Card(0.5, 0.5, 81, 99);
constexpr QPointF VisibleCentre(CardWidth / 2.0, CardHeight / 2.0);
constexpr QRectF InnerBorder(4.5, 4.5, CardWidth - 9, CardHeight - 9);
constexpr double LatticeStep = 8;

void PaintCard(QPainter& painter) {
  painter.setPen(QPen(DarkRed, 1));
  painter.setBrush(BackRed);
  painter.drawRoundedRect(Card, 5, 5);
  painter.setPen(QPen(Qt::white, 1.5));
  painter.setBrush(Qt::NoBrush);
  painter.drawRoundedRect(InnerBorder, 3, 3);
}

// Diagonal lines both ways through the centre, with a dot where they cross.
void PaintLattice(QPainter& painter) {
  painter.save();
  painter.setClipRect(InnerBorder.adjusted(1.5, 1.5, -1.5, -1.5), Qt::IntersectClip);
  painter.translate(VisibleCentre);
  painter.setPen(QPen(LatticeRed, 1));
  constexpr double reach = 60;
  for (double offset = -2 * reach; offset <= 2 * reach; offset += LatticeStep) {
    painter.drawLine(QPointF(offset - reach, -reach), QPointF(offset + reach, reach));
    painter.drawLine(QPointF(offset - reach, reach), QPointF(offset + reach, -reach));
  }
  painter.setPen(Qt::NoPen);
  painter.setBrush(Qt::white);
  for (double x = -reach; x <= reach; x += LatticeStep / 2) {
    for (double y = -reach; y <= reach; y += LatticeStep / 2) {
      if (static_cast<int>((x + y) / (LatticeStep / 2)) % 2 == 0) {
        painter.drawEllipse(QPointF(x, y), 0.9, 0.9);
      }
    }
  }
  painter.restore();
}

QPainterPath Rhomb(QPointF centre, double rx, double ry) {
  QPainterPath path;
  path.moveTo(centre.x(), centre.y() - ry);
  path.lineTo(centre.x() + rx, centre.y());
  path.lineTo(centre.x(), centre.y() + ry);
  path.lineTo(centre.x() - rx, centre.y());
  path.closeSubpath();
  return path;
}

// A red oval with a white rim, holding a white rhomb with a red heart of smaller rhombs.
void PaintMedallion(QPainter& painter) {
  painter.setPen(QPen(Qt::white, 2));
  painter.setBrush(BackRed);
  painter.drawEllipse(VisibleCentre, 17, 22);
  painter.setPen(QPen(Qt::white, 0.8));
  painter.setBrush(Qt::NoBrush);
  painter.drawEllipse(VisibleCentre, 13.5, 18.5);
  painter.setPen(Qt::NoPen);
  painter.setBrush(Qt::white);
  painter.drawPath(Rhomb(VisibleCentre, 9, 14));
  painter.setBrush(BackRed);
  painter.drawPath(Rhomb(VisibleCentre, 5, 8));
  painter.setBrush(Qt::white);
  painter.drawPath(Rhomb(VisibleCentre, 2, 3.2));
}

}  // namespace

void PaintCardBack(QPainter& painter) {
  painter.save();
  painter.setRenderHint(QPainter::Antialiasing);
  painter.fillRect(QRect(0, 0, BackPictureWidth, BackPictureHeight), Qt::white);
  PaintCard(painter);
  PaintLattice(painter);
  PaintMedallion(painter);
  painter.restore();
}

}  // namespace pictures
