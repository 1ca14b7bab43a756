// Text in a picture, drawn the same on the screen and into an exported picture file.
#include "lettering.h"

#include <QFontMetricsF>
#include <QPaintEngine>
#include <QPainter>
#include <QPainterPath>

namespace pictures {

void DrawText(QPainter& painter, const QRectF& rect, int flags, const QString& text) {
  if (painter.paintEngine()->type() != QPaintEngine::SVG) {
    painter.drawText(rect, flags, text);
    return;
  }
  // A browser shows an SVG file in an <img> with none of the page's fonts, so the file keeps
  // the letters' outlines rather than text in a face the reader may not have.
  const QFontMetricsF metrics(painter.font(), painter.device());
  const QRectF box = metrics.boundingRect(rect, flags, text);
  QPainterPath outlines;
  outlines.addText(QPointF(box.left(), box.top() + metrics.ascent()), painter.font(), text);
  painter.fillPath(outlines, painter.pen().brush());
}

}  // namespace pictures
