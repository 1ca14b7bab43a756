// Drawing a picture once per size and scale.
#include "picture.h"

#include <QImage>
#include <QPainter>

namespace platform {

TPicture::TPicture(int width, int height, Painter painter)
    : size_(width, height), painter_(std::move(painter)) {}

const QPixmap& TPicture::Rendered(QSize visible, qreal devicePixelRatio) const {
  // A 50x96 picture asked for at 80x60 gives 50x60, so every request wider than the picture shares
  // the cached pixmap of that height.
  const QSize part = visible.boundedTo(size_);
  if (cache_.isNull() || cacheVisible_ != part || cacheRatio_ != devicePixelRatio) {
    // Device pixels: a 50x60 part at ratio 1.5 takes 75x90, while painter_ still draws in the
    // picture's own units.
    QPixmap pixmap((QSizeF(part) * devicePixelRatio).toSize());
    pixmap.setDevicePixelRatio(devicePixelRatio);
    pixmap.fill(Qt::white);
    QPainter painter(&pixmap);
    painter.setClipRect(QRect(QPoint(0, 0), part));
    painter_(painter);
    painter.end();
    cache_ = pixmap;
    cacheVisible_ = part;
    cacheRatio_ = devicePixelRatio;
  }
  // There is one cache entry, so a call with another part or ratio replaces what this reference
  // shows.
  return cache_;
}

QImage TPicture::ToImage(qreal devicePixelRatio) const {
  QImage image((QSizeF(size_) * devicePixelRatio).toSize(), QImage::Format_RGB32);
  image.setDevicePixelRatio(devicePixelRatio);
  image.fill(Qt::white);
  QPainter painter(&image);
  painter_(painter);
  return image;
}

}  // namespace platform
