// The four suit symbols, shared by the card faces and the trump symbols.
#pragma once

#include "pictures.h"

#include <QColor>
#include <QPainterPath>
#include <QRectF>

class QPainter;

namespace pictures {

// The outline of the symbol of suit, filling rect.
QPainterPath SuitPath(Suit suit, const QRectF& rect);

// Red for diamonds and hearts, black for clubs and spades.
QColor SuitColor(Suit suit);

// Fills the symbol in its suit's colour; upside down turns it about the centre of rect, as on
// the lower half of a card.
void PaintSuitSymbol(QPainter& painter, Suit suit, const QRectF& rect, bool upsideDown = false);

}  // namespace pictures
