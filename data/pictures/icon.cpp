// The game's icon in its own card style: the ace of hearts over a card back, on the green table.
#include "pictures.h"
#include "suits.h"

#include <QPainter>
#include <QPainterPath>

namespace pictures {

namespace {

constexpr double Design = 256;  // drawn on a 256 x 256 grid, scaled to the size asked for
constexpr QColor TableGreen(0, 128, 0), TableEdge(0, 80, 0);
constexpr QColor BackRed(190, 20, 36), Ink(0, 0, 0);
constexpr QRectF Card(-54, -76, 108, 152);

void PaintBack(QPainter& painter) {
  painter.setPen(QPen(Ink, 3));
  painter.setBrush(Qt::white);
  painter.drawRoundedRect(Card, 10, 10);
  painter.setPen(Qt::NoPen);
  painter.setBrush(BackRed);
  painter.drawRoundedRect(Card.adjusted(9, 9, -9, -9), 5, 5);
  QPainterPath rhomb;
  rhomb.moveTo(0, -34);
  rhomb.lineTo(24, 0);
  rhomb.lineTo(0, 34);
  rhomb.lineTo(-24, 0);
  rhomb.closeSubpath();
  painter.setPen(QPen(Qt::white, 5));
  painter.setBrush(Qt::NoBrush);
  painter.drawPath(rhomb);
}

void PaintAceOfHearts(QPainter& painter) {
  painter.setPen(QPen(Ink, 3));
  painter.setBrush(Qt::white);
  painter.drawRoundedRect(Card, 10, 10);
  PaintSuitSymbol(painter, Suit::Hearts, QRectF(-34, -30, 68, 64));
  PaintSuitSymbol(painter, Suit::Hearts, QRectF(-46, -66, 20, 19));
  PaintSuitSymbol(painter, Suit::Hearts, QRectF(26, 47, 20, 19), true);
}

}  // namespace

void PaintGameIcon(QPainter& painter, int size) {
  painter.save();
  painter.setRenderHint(QPainter::Antialiasing);
  painter.scale(size / Design, size / Design);
  painter.setPen(QPen(TableEdge, 8));
  painter.setBrush(TableGreen);
  painter.drawRoundedRect(QRectF(8, 8, 240, 240), 40, 40);
  painter.translate(110, 132);
  painter.rotate(-16);
  PaintBack(painter);
  painter.rotate(16);
  painter.translate(36, 0);
  painter.rotate(10);
  PaintAceOfHearts(painter);
  painter.restore();
}

}  // namespace pictures
