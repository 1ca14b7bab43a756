// A long dark winged shape flying up through swirling clouds, in rough brush strokes. Every
// wobble comes from a fixed-seed generator, and antialiasing stays off so that only black and
// white pixels are drawn.
#include "drawing.h"

#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <numbers>
#include <vector>

namespace flashpic {

namespace {

constexpr double Pi = std::numbers::pi;
constexpr std::uint32_t Seed = 0x5eed1234;

// xorshift32: small, and the same sequence on every platform.
class Jitter {
 public:
  explicit Jitter(std::uint32_t seed) : state_(seed) {}
  double Uniform(double low, double high) {
    state_ ^= state_ << 13;
    state_ ^= state_ >> 17;
    state_ ^= state_ << 5;
    return low + (high - low) * (state_ / 4294967296.0);
  }

 private:
  std::uint32_t state_;
};

// A value in -1..1 that drifts smoothly as t runs from 0 to 1 along a stroke: a hand's wobble,
// a brush's pressure.
class Drift {
 public:
  Drift(Jitter& jitter, int knots) {
    for (int i = 0; i <= knots + 1; ++i) values_.push_back(jitter.Uniform(-1, 1));
  }
  double At(double t) const {
    const double x = std::clamp(t, 0.0, 1.0) * static_cast<double>(values_.size() - 2);
    const auto i = static_cast<std::size_t>(x);
    const double f = (1 - std::cos((x - static_cast<double>(i)) * Pi)) / 2;
    return values_[i] * (1 - f) + values_[i + 1] * f;
  }

 private:
  std::vector<double> values_;
};

double Length(QPointF v) { return std::hypot(v.x(), v.y()); }
QPointF Unit(QPointF v) { return v / std::max(Length(v), 1e-9); }
// Turned a quarter to the left of travel: up for a stroke going right.
QPointF LeftOf(QPointF direction) { return Unit(QPointF(direction.y(), -direction.x())); }
QPointF Polar(double radius, double angle) {
  return QPointF(radius * std::cos(angle), radius * std::sin(angle));
}

// Points about `step` pixels apart along a path of one stroke.
QPolygonF Sample(const QPainterPath& path, double step = 2.0) {
  const QList<QPolygonF> flat = path.toSubpathPolygons();
  if (flat.isEmpty() || flat.front().size() < 2) return {};
  const QPolygonF& corners = flat.front();
  QPolygonF points{corners.front()};
  double carried = 0;
  for (qsizetype i = 1; i < corners.size(); ++i) {
    const QPointF from = corners[i - 1];
    const double length = Length(corners[i] - from);
    for (double d = step - carried; d < length; d += step) {
      points << from + (corners[i] - from) * (d / length);
    }
    carried = std::fmod(carried + length, step);
  }
  points << corners.back();
  return points;
}

QPolygonF Line(QPointF from, QPointF to) {
  QPainterPath path(from);
  path.lineTo(to);
  return Sample(path);
}

QPolygonF Curve(QPointF from, QPointF control, QPointF to) {
  QPainterPath path(from);
  path.quadTo(control, to);
  return Sample(path);
}

// One stroke of a brush along a line: it strays a little off the line, swells and thins with
// the pressure, and tapers at both ends.
void BrushStroke(QPainter& painter, Jitter& jitter, const QPolygonF& line, double width,
                 double wobble, const QColor& colour = Qt::black) {
  const auto n = line.size();
  if (n < 2) return;
  const int knots = 2 + static_cast<int>(n / 20);
  const Drift stray(jitter, knots);
  const Drift pressure(jitter, knots);
  QPolygonF moved;
  for (qsizetype i = 0; i < n; ++i) {
    const QPointF along = line[std::min(i + 1, n - 1)] - line[std::max<qsizetype>(i - 1, 0)];
    moved << line[i] + LeftOf(along) * wobble * stray.At(static_cast<double>(i) / (n - 1));
  }
  // Runs of segments whose width rounds alike are painted as one line, which is much quicker
  // than a line per segment.
  QPolygonF run{moved.front()};
  double runWidth = 0;
  for (qsizetype i = 1; i < n; ++i) {
    const double t = (i - 0.5) / (n - 1);
    const double taper = std::min(1.0, 0.3 + 5 * std::min(t, 1 - t));
    const double w =
        std::max(1.0, std::round(width * taper * (0.6 + 0.4 * pressure.At(t)) * 2) / 2);
    if (w != runWidth && run.size() > 1) {
      painter.setPen(QPen(colour, runWidth, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
      painter.drawPolyline(run);
      run = QPolygonF{run.back()};
    }
    runWidth = w;
    run << moved[i];
  }
  painter.setPen(QPen(colour, runWidth, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
  painter.drawPolyline(run);
}

// Parallel strokes across a region, each a little off in place, angle and length.
void Hatch(QPainter& painter, Jitter& jitter, const QPainterPath& region, double angle,
           double spacing, double width) {
  painter.save();
  painter.setClipPath(region, Qt::IntersectClip);
  const QRectF box = region.boundingRect();
  const double reach = Length(QPointF(box.width(), box.height())) / 2;
  for (double s = -reach; s <= reach; s += spacing) {
    const double a = angle + jitter.Uniform(-0.04, 0.04);
    const QPointF along = Polar(1, a);
    const QPointF mid = box.center() + LeftOf(along) * (s + jitter.Uniform(-0.2, 0.2) * spacing);
    BrushStroke(painter, jitter,
                Line(mid - along * reach * jitter.Uniform(0.6, 1.0),
                     mid + along * reach * jitter.Uniform(0.6, 1.0)),
                width, 0.7);
  }
  painter.restore();
}

// A filled black shape with a ragged brush edge.
void InkFill(QPainter& painter, Jitter& jitter, const QPolygonF& outline, double edge) {
  painter.setPen(Qt::NoPen);
  painter.setBrush(Qt::black);
  painter.drawPolygon(outline);
  painter.setBrush(Qt::NoBrush);
  QPolygonF closed = outline;
  closed << outline.first();
  BrushStroke(painter, jitter, closed, edge, 1.2);
}

// --- The flying shape ---

// Its spine, from the tail (lower left) to the snout (upper right).
constexpr std::array<QPointF, 4> Spine = {QPointF(62, 236), QPointF(210, 196), QPointF(350, 62),
                                          QPointF(518, 36)};

QPointF SpineAt(double t) {
  const double u = 1 - t;
  return Spine[0] * (u * u * u) + Spine[1] * (3 * u * u * t) + Spine[2] * (3 * u * t * t) +
         Spine[3] * (t * t * t);
}

QPointF SpineDirection(double t) {
  const double u = 1 - t;
  return Unit((Spine[1] - Spine[0]) * (3 * u * u) + (Spine[2] - Spine[1]) * (6 * u * t) +
              (Spine[3] - Spine[2]) * (3 * t * t));
}

// Half the body's thickness: a slender tail, a full chest, a rounded snout.
double HalfWidth(double t) {
  constexpr double chest = 0.62;
  constexpr double full = 27;
  if (t < chest) return 2.5 + (full - 2.5) * std::pow(std::sin(Pi / 2 * t / chest), 1.6);
  const double f = (t - chest) / (1 - chest);
  return std::max(0.0, full * std::sqrt(1 - f * f));
}

// A point of the body: side +1 is its upper edge, -1 its lower edge, 0 the spine.
QPointF BodyPoint(double t, double side) {
  return SpineAt(t) + LeftOf(SpineDirection(t)) * (side * HalfWidth(t));
}

void PaintBody(QPainter& painter, Jitter& jitter) {
  const Drift upper(jitter, 12);
  const Drift lower(jitter, 12);
  QPolygonF outline;
  constexpr int steps = 160;
  for (int i = 0; i <= steps; ++i) {
    const double t = static_cast<double>(i) / steps;
    outline << BodyPoint(t, 1) + LeftOf(SpineDirection(t)) * (2.5 * upper.At(t));
  }
  for (int i = steps; i >= 0; --i) {
    const double t = static_cast<double>(i) / steps;
    outline << BodyPoint(t, -1) - LeftOf(SpineDirection(t)) * (2.5 * lower.At(t));
  }
  InkFill(painter, jitter, outline, 3.0);
}

// White brush marks on the dark body: a highlight, ribs, gills and the eye.
void PaintBodyMarks(QPainter& painter, Jitter& jitter) {
  QPolygonF highlight;
  for (double t = 0.22; t <= 0.86; t += 0.01) highlight << BodyPoint(t, 0.45);
  BrushStroke(painter, jitter, highlight, 2.2, 1.0, Qt::white);
  for (double t = 0.30; t <= 0.66; t += 0.04) {
    BrushStroke(painter, jitter,
                Curve(BodyPoint(t, -0.75), BodyPoint(t + 0.015, -0.2), BodyPoint(t + 0.01, 0.2)),
                1.4, 0.5, Qt::white);
  }
  for (double t = 0.74; t <= 0.81; t += 0.03) {
    BrushStroke(painter, jitter,
                Curve(BodyPoint(t, 0.7), BodyPoint(t - 0.03, 0), BodyPoint(t, -0.7)), 1.6, 0.4,
                Qt::white);
  }
  const QPointF eye = BodyPoint(0.91, 0.3);
  painter.setPen(Qt::NoPen);
  painter.setBrush(Qt::white);
  painter.drawEllipse(eye, 4.5, 3.5);
  painter.setBrush(Qt::black);
  painter.drawEllipse(eye + QPointF(1, 0), 2, 2);
  painter.setBrush(Qt::NoBrush);
}

// Broken white streaks along the body where the brush ran dry.
void PaintDryStreaks(QPainter& painter, Jitter& jitter) {
  for (int k = 0; k < 8; ++k) {
    const double side = jitter.Uniform(0.5, 0.85) * (k % 2 == 0 ? 1 : -1);
    const double stop = jitter.Uniform(0.45, 0.75);
    for (double t = jitter.Uniform(0.15, 0.3); t < stop;) {
      const double run = std::min(jitter.Uniform(0.02, 0.08), stop - t);
      QPolygonF streak;
      for (double u = t; u <= t + run; u += 0.004) streak << BodyPoint(u, side);
      BrushStroke(painter, jitter, streak, 1.3, 0.5, Qt::white);
      t += run + jitter.Uniform(0.01, 0.05);
    }
  }
}

// Drops flung off the brush.
void Splatter(QPainter& painter, Jitter& jitter, QPointF centre, double spread, int drops) {
  painter.setPen(Qt::NoPen);
  painter.setBrush(Qt::black);
  for (int i = 0; i < drops; ++i) {
    const QPointF at =
        centre + Polar(spread * std::sqrt(jitter.Uniform(0, 1)), jitter.Uniform(0, 2 * Pi));
    const double r = jitter.Uniform(0.7, 2.4);
    painter.drawEllipse(at, r, r * jitter.Uniform(0.6, 1.2));
  }
  painter.setBrush(Qt::NoBrush);
}

// A swept-back fin or wing on one side of the body, rooted between two points of its edge,
// with a scalloped trailing edge between its rays.
QPainterPath FinPath(double rootFront, double rootBack, double side, QPointF tip, int rays) {
  const QPointF front = BodyPoint(rootFront, side * 0.6);
  const QPointF back = BodyPoint(rootBack, side * 0.6);
  QPainterPath path(front);
  const QPointF bow = LeftOf(SpineDirection(rootFront)) * side * 30;
  path.quadTo((front + tip) / 2 + bow, tip);
  for (int i = 1; i <= rays; ++i) {
    const QPointF next = tip + (back - tip) * (static_cast<double>(i) / rays);
    const QPointF sag = (next + path.currentPosition()) / 2 + (front - next) * 0.12;
    path.quadTo(sag, next);
  }
  path.closeSubpath();
  return path;
}

void PaintRays(QPainter& painter, Jitter& jitter, double rootFront, double rootBack, double side,
               QPointF tip, int rays, const QColor& colour) {
  const QPointF front = BodyPoint(rootFront, side * 0.6);
  const QPointF back = BodyPoint(rootBack, side * 0.6);
  for (int i = 0; i < rays; ++i) {
    const QPointF end = tip + (back - tip) * (static_cast<double>(i) / rays);
    BrushStroke(painter, jitter, Curve(front, (front + end) / 2 + (tip - back) * 0.08, end), 1.6,
                0.8, colour);
  }
}

// The great wing above: hatched between dark rays.
void PaintWing(QPainter& painter, Jitter& jitter) {
  const QPointF tip(205, 22);
  const QPainterPath wing = FinPath(0.60, 0.40, 1, tip, 4);
  Hatch(painter, jitter, wing, -0.45, 4.0, 1.2);
  PaintRays(painter, jitter, 0.60, 0.40, 1, tip, 4, Qt::black);
  BrushStroke(painter, jitter, Sample(wing), 2.6, 1.0);
}

// The smaller fins: solid ink with white rays, and the forked tail.
void PaintFins(QPainter& painter, Jitter& jitter) {
  const QPointF pectoralTip(318, 176);
  InkFill(painter, jitter, Sample(FinPath(0.64, 0.52, -1, pectoralTip, 3)), 2.0);
  PaintRays(painter, jitter, 0.64, 0.52, -1, pectoralTip, 3, Qt::white);
  const QPointF ventralTip(128, 236);
  InkFill(painter, jitter, Sample(FinPath(0.28, 0.20, -1, ventralTip, 2)), 1.6);
  const QPointF dorsalTip(140, 170);
  InkFill(painter, jitter, Sample(FinPath(0.26, 0.17, 1, dorsalTip, 2)), 1.6);
  const QPointF root = SpineAt(0);
  for (const QPointF& tip : {QPointF(12, 204), QPointF(18, 252)}) {
    QPainterPath lobe(root + QPointF(6, -4));
    lobe.quadTo((root + tip) / 2 + QPointF(0, -10), tip);
    lobe.quadTo((root + tip) / 2 + QPointF(10, 8), root + QPointF(6, 4));
    lobe.closeSubpath();
    InkFill(painter, jitter, Sample(lobe), 2.0);
  }
}

// --- Clouds ---

// A cloud curl: a spiral wound out from its centre that leaves it in a wisp towards wispEnd.
void CloudCurl(QPainter& painter, Jitter& jitter, QPointF centre, double radius, double turns,
               double direction, QPointF wispEnd) {
  // The spiral ends where it already runs towards the wisp's end, so the two join smoothly.
  const QPointF towards = Unit(wispEnd - centre);
  const double end =
      direction > 0 ? std::atan2(-towards.x(), towards.y()) : std::atan2(towards.x(), -towards.y());
  const double sweep = turns * 2 * Pi;
  QPainterPath path(centre);
  for (double a = 0; a <= sweep; a += 0.08) {
    path.lineTo(centre + Polar(radius * a / sweep, end - direction * (sweep - a)));
  }
  const QPointF outer = centre + Polar(radius, end);
  const double reach = Length(wispEnd - outer);
  path.quadTo(outer + towards * reach * 0.5, wispEnd);
  BrushStroke(painter, jitter, Sample(path), 3.4, 1.2);
}

// One billow of a cloud: an arc over its top that rolls in under itself into a curl, to the
// right (direction 1) or to the left (-1).
QPolygonF Billow(QPointF centre, double radius, double direction) {
  QPolygonF points;
  for (double a = 0; a <= 1.9 * Pi; a += 0.06) {
    const double r = a <= Pi ? radius : radius * (1 - 0.55 * (a - Pi) / (0.9 * Pi));
    const QPointF p = Polar(r, Pi + a);
    points << centre + QPointF(direction * -p.x(), p.y());
  }
  if (direction > 0) std::reverse(points.begin(), points.end());
  return points;
}

// One billow of a bank, painted over whatever lies behind it.
void PaintBillow(QPainter& painter, Jitter& jitter, QPointF baseLeft, double width, int billows,
                 int i) {
  const double step = width / billows;
  const double middle = 1 - std::abs(2.0 * i - billows + 1) / billows;
  const double radius = step * (0.62 + 0.35 * middle) * jitter.Uniform(0.9, 1.1);
  const QPointF centre(baseLeft.x() + step * (i + 0.5),
                       baseLeft.y() - radius * (0.25 + 0.35 * middle));
  painter.setPen(Qt::NoPen);
  painter.setBrush(Qt::white);
  painter.drawEllipse(centre, radius, radius);
  painter.setBrush(Qt::NoBrush);
  const QPolygonF billow = Billow(centre, radius, 2.0 * i < billows - 1 ? -1 : 1);
  BrushStroke(painter, jitter, billow, 3.0, 1.0);
  // A second, lighter pass, as a quick hand goes over an outline twice.
  BrushStroke(painter, jitter, billow.mid(billow.size() / 4), 1.2, 2.5);
}

// The flat underside of a bank: a wavy band, cross-hatched as its shadow.
void PaintCloudBase(QPainter& painter, Jitter& jitter, QPointF baseLeft, double width) {
  const QPointF baseRight = baseLeft + QPointF(width, 0);
  QPainterPath band(baseLeft);
  band.cubicTo(baseLeft + QPointF(width / 3, 10), baseRight - QPointF(width / 3, 8), baseRight);
  band.cubicTo(baseRight + QPointF(-width / 3, 18), baseLeft + QPointF(width / 3, 10), baseLeft);
  painter.setPen(Qt::NoPen);
  painter.setBrush(Qt::white);
  painter.drawPath(band);
  painter.setBrush(Qt::NoBrush);
  Hatch(painter, jitter, band, 0.15, 3.2, 1.1);
  Hatch(painter, jitter, band, -0.5, 4.5, 1.0);
  BrushStroke(painter, jitter,
              Curve(baseLeft - QPointF(10, 0), baseLeft + QPointF(width / 2, 14),
                    baseRight + QPointF(12, -2)),
              2.6, 1.5);
}

// A bank of cloud: rolling billows over a wavy, shaded base. The outer billows are painted
// first so the middle ones stand in front.
void CloudBank(QPainter& painter, Jitter& jitter, QPointF baseLeft, double width, int billows) {
  painter.save();
  painter.setClipRect(QRectF(baseLeft.x() - width, 0, 3 * width, baseLeft.y() + 4),
                      Qt::IntersectClip);
  for (int outer = 0; 2 * outer < billows; ++outer) {
    PaintBillow(painter, jitter, baseLeft, width, billows, outer);
    const int mirror = billows - 1 - outer;
    if (mirror != outer) PaintBillow(painter, jitter, baseLeft, width, billows, mirror);
  }
  painter.restore();
  PaintCloudBase(painter, jitter, baseLeft, width);
}

struct Bank {
  QPointF baseLeft;
  double width;
  int billows;
};

struct Curl {
  QPointF centre;
  double radius;
  double turns;
  double direction;  // 1 winds clockwise on the screen, -1 anticlockwise
  QPointF wispEnd;
};

// Two banks and four curls lie in the part of the picture that the window shows, around the
// flying shape; the rest fill the part that is never seen.
constexpr Bank Banks[] = {
    {{20, 92}, 150, 4},   {{335, 236}, 180, 5}, {{560, 190}, 125, 3},
    {{360, 380}, 260, 6}, {{30, 430}, 210, 5},
};

constexpr Curl Curls[] = {
    {{455, 140}, 24, 1.6, 1, {525, 175}},  {{70, 150}, 18, 1.5, -1, {8, 172}},
    {{300, 30}, 16, 1.4, 1, {370, 8}},     {{240, 205}, 20, 1.5, -1, {170, 245}},
    {{620, 60}, 26, 1.7, -1, {560, 110}},  {{230, 320}, 24, 1.6, 1, {320, 300}},
    {{620, 420}, 20, 1.5, -1, {685, 380}},
};

void PaintClouds(QPainter& painter, Jitter& jitter) {
  for (const Bank& bank : Banks)
    CloudBank(painter, jitter, bank.baseLeft, bank.width, bank.billows);
  for (const Curl& c : Curls) {
    CloudCurl(painter, jitter, c.centre, c.radius, c.turns, c.direction, c.wispEnd);
  }
}

}  // namespace

void PaintDrawing(QPainter& painter) {
  painter.save();
  painter.setRenderHint(QPainter::Antialiasing, false);
  Jitter jitter(Seed);
  PaintClouds(painter, jitter);
  PaintWing(painter, jitter);
  PaintFins(painter, jitter);
  PaintBody(painter, jitter);
  PaintDryStreaks(painter, jitter);
  PaintBodyMarks(painter, jitter);
  Splatter(painter, jitter, QPointF(40, 190), 22, 9);
  Splatter(painter, jitter, QPointF(225, 28), 16, 6);
  Splatter(painter, jitter, QPointF(532, 74), 12, 5);
  Splatter(painter, jitter, QPointF(165, 236), 14, 7);
  painter.restore();
}

void PaintIcon(QPainter& painter, int size) {
  // The part of the drawing where the long shape rises, made smaller smoothly, on a white tile.
  constexpr QSize Part(420, 280);
  QImage ink(Part, QImage::Format_RGB32);
  ink.fill(Qt::white);
  {
    QPainter inkPainter(&ink);
    PaintDrawing(inkPainter);
  }
  const double scale = size / 256.0;
  const QRectF tile(8 * scale, 8 * scale, 240 * scale, 240 * scale);
  painter.save();
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setRenderHint(QPainter::SmoothPixmapTransform);
  painter.setPen(QPen(Qt::black, std::max(1.0, 6 * scale)));
  painter.setBrush(Qt::white);
  painter.drawRoundedRect(tile, 36 * scale, 36 * scale);
  const QSizeF shown = QSizeF(Part).scaled(tile.size() * 0.9, Qt::KeepAspectRatio);
  const QRectF target(tile.center() - QPointF(shown.width(), shown.height()) / 2, shown);
  painter.drawImage(target,
                    ink.scaled(target.size().toSize() * painter.device()->devicePixelRatioF(),
                               Qt::KeepAspectRatio, Qt::SmoothTransformation));
  painter.restore();
}

std::shared_ptr<const platform::TPicture> MakeDrawing() {
  return std::make_shared<const platform::TPicture>(DrawingWidth, DrawingHeight, PaintDrawing);
}

}  // namespace flashpic
