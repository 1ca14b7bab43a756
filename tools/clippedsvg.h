// An SVG file painted through QPainter, with the painter's clipping kept: Qt's own SVG writer
// ignores clipping, and some of our pictures clip a pattern to a border or a stroke to a shape.
#pragma once

#include <QPaintDevice>
#include <QSize>

#include <memory>

class QIODevice;
class QString;

class ClippedSvg final : public QPaintDevice {
 public:
  // An SVG of `size` pixels with that view box, written to `out` when the painter ends.
  ClippedSvg(QIODevice* out, QSize size, const QString& title);
  ~ClippedSvg() override;

  QPaintEngine* paintEngine() const override;

 protected:
  int metric(PaintDeviceMetric metric) const override;

 private:
  QSize size_;
  std::unique_ptr<QPaintEngine> engine_;
};
