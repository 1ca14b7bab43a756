// Every drawing call goes on to Qt's SVG writer; where a clip cuts into what is drawn, the
// shape is cut by the clip first (a stroke as the outline of its pen), so the file needs no
// clipping of its own.
#include "clippedsvg.h"

#include <QPaintEngine>
#include <QPainter>
#include <QPainterPath>
#include <QPainterPathStroker>
#include <QSvgGenerator>

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

// Sits between two painters: the caller's painter drives this engine, and the engine replays each
// call on out_, a second painter open on svg_. updateState keeps out_ in step with the caller;
// paths, polygons, rectangles, lines and ellipses all end in drawPath, which either passes the
// shape on or hands it to DrawCut.
class ClippingEngine final : public QPaintEngine {
 public:
  // Claiming every feature keeps QPainter from emulating some of them, so shapes arrive in their
  // own coordinates with the transform as state.
  ClippingEngine(QIODevice* out, QSize size, const QString& title) : QPaintEngine(AllFeatures) {
    svg_.setOutputDevice(out);
    svg_.setSize(size);
    svg_.setViewBox(QRect(QPoint(0, 0), size));
    svg_.setTitle(title);
  }

  // out_ stays open until end(), and its result is passed back so that a failure to start reaches
  // the caller's painter.
  bool begin(QPaintDevice*) override { return out_.begin(&svg_); }
  bool end() override { return out_.end(); }
  Type type() const override { return SVG; }

  void updateState(const QPaintEngineState& state) override;
  void drawPath(const QPainterPath& path) override;
  void drawPolygon(const QPointF* points, int count, PolygonDrawMode mode) override;
  void drawRects(const QRectF* rects, int count) override;
  void drawLines(const QLineF* lines, int count) override;
  void drawEllipse(const QRectF& rect) override;
  void drawTextItem(const QPointF& point, const QTextItem& item) override;
  void drawPixmap(const QRectF& target, const QPixmap& pixmap, const QRectF& source) override;
  void drawImage(const QRectF& target, const QImage& image, const QRectF& source,
                 Qt::ImageConversionFlags flags) override;

 private:
  bool CutByClip(const QPainterPath& path) const;
  void DrawCut(const QPainterPath& path);

  // Declared before out_, so the painter is destroyed before the device it paints on.
  QSvgGenerator svg_;
  QPainter out_;
  QPainterPath clip_;  // in device pixels, while clipping
  bool clipping_ = false;
};

void ClippingEngine::updateState(const QPaintEngineState& state) {
  // Only what changed is sent again, so a method here that alters out_'s pen or brush has to put
  // it back itself.
  const DirtyFlags dirty = state.state();
  if (dirty & DirtyPen) out_.setPen(state.pen());
  if (dirty & DirtyBrush) out_.setBrush(state.brush());
  if (dirty & DirtyBrushOrigin) out_.setBrushOrigin(state.brushOrigin());
  if (dirty & DirtyTransform) out_.setTransform(state.transform());
  if (dirty & DirtyFont) out_.setFont(state.font());
  if (dirty & DirtyHints) out_.setRenderHints(state.renderHints());
  if (dirty & DirtyOpacity) out_.setOpacity(state.opacity());
  // The clip is mapped with the transform in force when it is set; kept in device pixels, it stays
  // put when the transform changes later.
  if (dirty & (DirtyClipPath | DirtyClipRegion | DirtyClipEnabled)) {
    clipping_ = painter()->hasClipping();
    if (clipping_) clip_ = painter()->combinedTransform().map(painter()->clipPath());
  }
}

// Whether the clip takes anything off the shape as painted, pen included.
bool ClippingEngine::CutByClip(const QPainterPath& path) const {
  if (!clipping_) return false;
  const QTransform& transform = out_.transform();
  // The larger sum bounds how far a length can stretch along device x or y: 2 for a plain
  // doubling, about 1.41 for a turn by 45 degrees.
  const qreal scale = std::max(std::abs(transform.m11()) + std::abs(transform.m21()),
                               std::abs(transform.m12()) + std::abs(transform.m22()));
  // A pen 3 wide at scale 2 gives a margin of 1.5 * 2 + 1 = 4 pixels.
  const qreal pen = out_.pen().style() == Qt::NoPen ? 0 : out_.pen().widthF() / 2;
  const qreal margin = pen * scale + 1;  // the pen's reach, and a pixel for its square cap
  const QRectF painted = transform.map(path).boundingRect();
  // Testing the bounding box may report a cut for a shape that lies wholly inside a curved clip;
  // that costs an intersection but removes none of its area.
  return !clip_.contains(painted.adjusted(-margin, -margin, margin, margin));
}

void ClippingEngine::DrawCut(const QPainterPath& path) {
  // out_ applies its transform to whatever it draws, so the clip is brought back to the shape's
  // coordinates first.
  const QPainterPath clip = out_.transform().inverted().map(clip_);
  const QPen pen = out_.pen();
  const QBrush brush = out_.brush();
  out_.save();
  // With a pen set, the new edges along the clip would be stroked too.
  out_.setPen(Qt::NoPen);
  if (brush.style() != Qt::NoBrush) out_.drawPath(path.intersected(clip));
  if (pen.style() != Qt::NoPen) {
    // The stroker takes width, caps, joins and dashes from the pen. Its outline is filled with the
    // pen's brush after the shape's fill, so the stroke lies on top.
    QPainterPathStroker stroker(pen);
    out_.setBrush(pen.brush());
    out_.drawPath(stroker.createStroke(path).intersected(clip));
  }
  out_.restore();
}

void ClippingEngine::drawPath(const QPainterPath& path) {
  if (CutByClip(path)) {
    DrawCut(path);
  } else {
    out_.drawPath(path);
  }
}

void ClippingEngine::drawPolygon(const QPointF* points, int count, PolygonDrawMode mode) {
  QPainterPath path;
  path.addPolygon(QPolygonF(QList<QPointF>(points, points + count)));
  if (mode == PolylineMode) {
    // An open path would still be filled, so the brush is taken off for the call and then
    // restored.
    const QBrush brush = out_.brush();
    out_.setBrush(Qt::NoBrush);
    drawPath(path);
    out_.setBrush(brush);
    return;
  }
  // Closing makes the pen draw the edge from the last point back to the first.
  path.closeSubpath();
  path.setFillRule(mode == WindingMode ? Qt::WindingFill : Qt::OddEvenFill);
  drawPath(path);
}

void ClippingEngine::drawRects(const QRectF* rects, int count) {
  for (int i = 0; i < count; ++i) {
    // One path per rectangle: in a shared path, the overlap of two would stay empty under the
    // default odd-even rule.
    QPainterPath path;
    path.addRect(rects[i]);
    drawPath(path);
  }
}

void ClippingEngine::drawLines(const QLineF* lines, int count) {
  for (int i = 0; i < count; ++i) {
    const QPointF ends[] = {lines[i].p1(), lines[i].p2()};
    drawPolygon(ends, 2, PolylineMode);
  }
}

void ClippingEngine::drawEllipse(const QRectF& rect) {
  QPainterPath path;
  path.addEllipse(rect);
  drawPath(path);
}

void ClippingEngine::drawTextItem(const QPointF& point, const QTextItem& item) {
  out_.setFont(item.font());
  out_.drawText(point, item.text());
}

void ClippingEngine::drawPixmap(const QRectF& target, const QPixmap& pixmap, const QRectF& source) {
  out_.drawPixmap(target, pixmap, source);
}

void ClippingEngine::drawImage(const QRectF& target, const QImage& image, const QRectF& source,
                               Qt::ImageConversionFlags flags) {
  out_.drawImage(target, image, source, flags);
}

}  // namespace

ClippedSvg::ClippedSvg(QIODevice* out, QSize size, const QString& title)
    : size_(size), engine_(std::make_unique<ClippingEngine>(out, size, title)) {}

// Defined here, where QPaintEngine is a complete type, as unique_ptr needs to delete it.
ClippedSvg::~ClippedSvg() = default;

QPaintEngine* ClippedSvg::paintEngine() const { return engine_.get(); }

int ClippedSvg::metric(PaintDeviceMetric metric) const {
  switch (metric) {
    case PdmWidth:
      return size_.width();
    case PdmHeight:
      return size_.height();
    case PdmDepth:
      return 32;
    case PdmDpiX:
    case PdmDpiY:
    case PdmPhysicalDpiX:
    case PdmPhysicalDpiY:
      return 96;
    case PdmWidthMM:
      // An inch is 25.4 mm and 96 pixels, hence 254 / 960; multiplying first keeps the precision,
      // so 100 pixels give 26 mm.
      return size_.width() * 254 / 960;
    case PdmHeightMM:
      return size_.height() * 254 / 960;
    case PdmNumColors:
      // 32 bits make more colours than an int can count.
      return std::numeric_limits<int>::max();
    case PdmDevicePixelRatio:
      return 1;
    case PdmDevicePixelRatioScaled:
      return static_cast<int>(devicePixelRatioFScale());
    default:
      return QPaintDevice::metric(metric);
  }
}
