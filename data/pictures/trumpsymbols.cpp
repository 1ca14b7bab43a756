// The trump symbols: one suit symbol in the top-left corner of a large white picture, of which
// the window shows only the corner.
#include "pictures.h"
#include "suits.h"

#include <QPainter>

namespace pictures {

void PaintTrumpSymbol(QPainter& painter, Suit suit) {
  painter.save();
  painter.setRenderHint(QPainter::Antialiasing);
  painter.fillRect(QRect(0, 0, TrumpPictureWidth, TrumpPictureHeight), Qt::white);
  PaintSuitSymbol(painter, suit, QRectF(6, 6, 20, 21));
  painter.restore();
}

}  // namespace pictures
