// A picture a TImage shows: a fixed size in pixels and the code that draws it. It is drawn on
// demand, at the screen's device pixel ratio, and only the part a control shows is ever drawn.
#pragma once

#include <QPixmap>
#include <QSize>

#include <functional>

class QPainter;

namespace platform {

class TPicture {
 public:
  using Painter = std::function<void(QPainter&)>;

  TPicture(int width, int height, Painter painter);

  int Width() const { return size_.width(); }
  int Height() const { return size_.height(); }
  QSize Size() const { return size_; }

  // The top-left part of the picture, at most `visible` in size, rendered for the given
  // device pixel ratio. Kept for the next call with the same arguments.
  const QPixmap& Rendered(QSize visible, qreal devicePixelRatio) const;

  // The whole picture as an image at the given scale (for export and tests).
  QImage ToImage(qreal devicePixelRatio = 1.0) const;

 private:
  QSize size_;
  Painter painter_;
  mutable QPixmap cache_;
  mutable QSize cacheVisible_;
  mutable qreal cacheRatio_ = 0;
};

}  // namespace platform
