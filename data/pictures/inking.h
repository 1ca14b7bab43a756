// Small drawing steps shared by the figure pictures: filled shapes with an ink outline.
#pragma once

#include <QPainter>
#include <QPainterPath>

namespace pictures {

inline void FillOutlined(QPainter& painter, const QPainterPath& path, const QColor& colour,
                         const QPen& outline) {
  painter.setPen(outline);
  painter.setBrush(colour);
  painter.drawPath(path);
}

inline QPainterPath EllipsePath(QPointF centre, double rx, double ry) {
  QPainterPath path;
  path.addEllipse(centre, rx, ry);
  return path;
}

}  // namespace pictures
