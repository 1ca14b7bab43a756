// Text in a picture, drawn the same on the screen and into an exported picture file.
#pragma once

class QPainter;
class QRectF;
class QString;

namespace pictures {

// Draws one line of text in the painter's font and pen, placed in `rect` by Qt's alignment
// `flags`, as QPainter::drawText does. Into an SVG file the letters go as filled outlines.
void DrawText(QPainter& painter, const QRectF& rect, int flags, const QString& text);

}  // namespace pictures
