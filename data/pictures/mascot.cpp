// The mascot, a bear cub in a tracksuit: cheering with a first-place medal when the player has
// won, dismayed when the player has lost. Both pictures draw the one bear from the same parts,
// in a frame whose origin is the centre of its head.
#include "inking.h"
#include "lettering.h"
#include "pictures.h"

#include <QFont>
#include <QPainter>
#include <QPainterPath>

#include <cmath>

namespace pictures {

namespace {

// Paints one bear in two moods from shared parts, layered back to front. Each public routine hands
// PaintMascot a fixed Pose and a picture size; it fills the background, moves the origin to the
// head and calls the part painters, which count their coordinates from there. The mood picks the
// face and decides on ribbon and medal, while the paw positions shape the arms. Part painters
// leave their pen and brush set, so each sets its own, and PaintMascot restores the caller's
// state.
constexpr QColor Sky(214, 234, 255);
constexpr QColor Shadow(180, 200, 225);
constexpr QColor Line(60, 36, 20);
constexpr QColor Fur(184, 116, 60), Muzzle(244, 216, 176), InnerEar(238, 170, 140);
constexpr QColor Nose(60, 34, 24), MouthInside(150, 30, 40), Tongue(240, 110, 120);
constexpr QColor Cheek(255, 140, 150, 130);
constexpr QColor Suit(30, 90, 200), Stripe(255, 255, 255), Zip(200, 204, 214);
constexpr QColor Shoe(255, 255, 255), Sole(150, 150, 160);
constexpr QColor Ribbon(220, 30, 40), MedalGold(246, 192, 30), MedalRim(196, 136, 0);
constexpr QColor MedalText(120, 70, 0), Sweat(120, 190, 255);

enum class Mood { Cheering, Dismayed };

// Where the bear stands in its picture and where its paws are, in the head's frame.
struct Pose {
  // In picture pixels, whereas the paws are in units that scale enlarges: the left paw of LossPose
  // lands at x = 88 - 46 * 1.1 = 37.4.
  QPointF head;
  double scale;
  QPointF leftPaw, rightPaw;
  Mood mood;
};
constexpr QPointF LeftShoulder(-30, 44), RightShoulder(30, 44);
// The head's x is half the picture's width, 106 of 212 and 88 of 176, so a new width needs a new x
// here.
constexpr Pose WinPose{{106, 52}, 1.0, {-66, -16}, {66, -16}, Mood::Cheering};
constexpr Pose LossPose{{88, 74}, 1.1, {-46, 94}, {46, 94}, Mood::Dismayed};

QPen Outline(double width = 2) {
  return QPen(Line, width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
}

void Fill(QPainter& painter, const QPainterPath& path, const QColor& colour) {
  FillOutlined(painter, path, colour, Outline());
}

void FillEllipse(QPainter& painter, QPointF centre, double rx, double ry, const QColor& colour) {
  Fill(painter, EllipsePath(centre, rx, ry), colour);
}

// A thick round-ended stroke with an outline, for the sleeves and the ribbon.
void OutlinedStroke(QPainter& painter, QPointF from, QPointF to, double width,
                    const QColor& colour) {
  // The wider ink line goes first and the coloured one over it, which leaves 2 units of ink on
  // each side.
  painter.setPen(QPen(Line, width + 4, Qt::SolidLine, Qt::RoundCap));
  painter.drawLine(from, to);
  painter.setPen(QPen(colour, width, Qt::SolidLine, Qt::RoundCap));
  painter.drawLine(from, to);
}

void PaintLegs(QPainter& painter) {
  for (double side : {-1.0, 1.0}) {
    QPainterPath leg;
    // QRectF wants a left edge, so the sign alone can't mirror it: the legs span -25 to -3 and 3
    // to 25.
    leg.addRoundedRect(QRectF(side < 0 ? -25 : 3, 88, 22, 40), 6, 6);
    Fill(painter, leg, Suit);
    painter.setPen(QPen(Stripe, 3));
    painter.drawLine(QPointF(side * 21, 96), QPointF(side * 21, 126));
    FillEllipse(painter, {side * 16, 130}, 15, 8, Shoe);
    painter.setPen(QPen(Sole, 2.5, Qt::SolidLine, Qt::RoundCap));
    painter.drawLine(QPointF(side * 16 - 11, 134), QPointF(side * 16 + 11, 134));
  }
}

void PaintJacket(QPainter& painter) {
  QPainterPath jacket;
  jacket.moveTo(-20, 28);
  jacket.cubicTo(-34, 30, -38, 36, -38, 48);
  jacket.lineTo(-40, 92);
  jacket.quadTo(-40, 98, -34, 98);
  jacket.lineTo(34, 98);
  jacket.quadTo(40, 98, 40, 92);
  jacket.lineTo(38, 48);
  jacket.cubicTo(38, 36, 34, 30, 20, 28);
  jacket.closeSubpath();
  Fill(painter, jacket, Suit);
  painter.setPen(QPen(Stripe, 4));
  painter.drawLine(QPointF(-38, 91), QPointF(38, 91));
  painter.setPen(QPen(Zip, 2.5));
  painter.drawLine(QPointF(0, 30), QPointF(0, 96));
  QPainterPath tab;
  tab.addRoundedRect(QRectF(-2.5, 38, 5, 9), 2, 2);
  Fill(painter, tab, Zip);
}

// A sleeve with two stripes along it and a white cuff, ending in a paw.
void PaintArm(QPainter& painter, QPointF shoulder, QPointF paw) {
  const QPointF along = paw - shoulder;
  const double length = std::hypot(along.x(), along.y());
  // The length must not be zero, so a paw may not sit on its shoulder. For the left arm of
  // LossPose, along is (-16, 50) and length about 52.5. The across vector is unit turned a quarter
  // circle, for stepping sideways off the arm's axis.
  const QPointF unit = along / length, across(-unit.y(), unit.x());
  const QPointF wrist = paw - unit * 10;
  OutlinedStroke(painter, shoulder, wrist, 20, Suit);
  painter.setPen(QPen(Stripe, 2.5, Qt::SolidLine, Qt::RoundCap));
  for (double offset : {-5.0, 5.0}) {
    // The stripes stop 8 units short of the wrist, where the cuff's round end covers them. An arm
    // of 24 units would leave them no length.
    painter.drawLine(shoulder + across * offset + unit * 6, wrist + across * offset - unit * 8);
  }
  OutlinedStroke(painter, wrist - unit * 4, wrist, 18, Stripe);
  FillEllipse(painter, paw, 11, 11, Fur);
}

void PaintHead(QPainter& painter) {
  for (double side : {-1.0, 1.0}) {
    FillEllipse(painter, {side * 29, -26}, 14, 14, Fur);
    FillEllipse(painter, {side * 29, -26}, 7.5, 7.5, InnerEar);
  }
  FillEllipse(painter, {0, 0}, 38, 34, Fur);
  FillEllipse(painter, {0, 13}, 18, 13, Muzzle);
  FillEllipse(painter, {0, 5}, 6.5, 4.5, Nose);
}

void PaintCheeringFace(QPainter& painter) {
  painter.setPen(QPen(Line, 3, Qt::SolidLine, Qt::RoundCap));
  painter.setBrush(Qt::NoBrush);
  for (double side : {-1.0, 1.0}) {
    // Angles are in sixteenths of a degree, anticlockwise from three o'clock, so this draws the
    // top of the ellipse from 20 to 160 degrees.
    painter.drawArc(QRectF(side * 14 - 6, -12, 12, 10), 20 * 16, 140 * 16);
  }
  painter.setPen(Qt::NoPen);
  painter.setBrush(Cheek);
  painter.drawEllipse(QPointF(-25, 8), 6.5, 4.5);
  painter.drawEllipse(QPointF(25, 8), 6.5, 4.5);
  QPainterPath mouth;
  mouth.moveTo(-10, 13);
  mouth.quadTo(0, 16, 10, 13);
  mouth.quadTo(8, 27, 0, 27);
  mouth.quadTo(-8, 27, -10, 13);
  Fill(painter, mouth, MouthInside);
  painter.setPen(Qt::NoPen);
  painter.setBrush(Tongue);
  painter.drawEllipse(QPointF(0, 23.5), 5, 3);
}

void PaintSweatDrop(QPainter& painter, QPointF tip) {
  QPainterPath drop;
  drop.moveTo(tip);
  drop.cubicTo(tip + QPointF(3, 6), tip + QPointF(7, 10), tip + QPointF(7, 14));
  // The arc is centred 14 below the tip with radius 7, so angle 0 is just where the curve before
  // it ended. The negative sweep runs clockwise under the drop; a positive one would pass over the
  // top.
  drop.arcTo(QRectF(tip.x() - 7, tip.y() + 7, 14, 14), 0, -180);
  drop.cubicTo(tip + QPointF(-7, 10), tip + QPointF(-3, 6), tip);
  painter.setPen(QPen(QColor(40, 110, 190), 1.5));
  painter.setBrush(Sweat);
  painter.drawPath(drop);
}

void PaintDismayedFace(QPainter& painter) {
  for (double side : {-1.0, 1.0}) {
    FillEllipse(painter, {side * 13, -8}, 7, 8.5, Qt::white);
    // FillEllipse left the ink pen set, which would ring the pupil too.
    painter.setPen(Qt::NoPen);
    painter.setBrush(Line);
    painter.drawEllipse(QPointF(side * 13, -7), 2.6, 2.6);
    painter.setPen(QPen(Line, 3, Qt::SolidLine, Qt::RoundCap));
    painter.drawLine(QPointF(side * 21, -19), QPointF(side * 7, -25));
  }
  FillEllipse(painter, {0, 20}, 5, 6.5, MouthInside);
  PaintSweatDrop(painter, {40, -22});
}

void PaintMedal(QPainter& painter) {
  FillEllipse(painter, {0, 62}, 13, 13, MedalGold);
  painter.setPen(QPen(MedalRim, 1.5));
  painter.setBrush(Qt::NoBrush);
  painter.drawEllipse(QPointF(0, 62), 9.5, 9.5);
  QFont font(IndexFontFamily);
  font.setBold(true);
  font.setPixelSize(14);
  painter.setFont(font);
  // DrawText takes its colour from the pen for the screen and for SVG alike, so the rim's pen must
  // be replaced first.
  painter.setPen(MedalText);
  DrawText(painter, QRectF(-10, 52, 20, 20), Qt::AlignCenter, QStringLiteral("1"));
}

void PaintMascot(QPainter& painter, const Pose& pose, int width, int height) {
  painter.save();
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setRenderHint(QPainter::TextAntialiasing);
  // Filled before the origin moves, because this rectangle is in picture pixels.
  painter.fillRect(QRect(0, 0, width, height), Sky);
  // Translating before scaling keeps the head at its pixel position; the other way round, 88 would
  // become 88 * 1.1 = 96.8.
  painter.translate(pose.head);
  painter.scale(pose.scale, pose.scale);
  painter.setPen(Qt::NoPen);
  painter.setBrush(Shadow);
  painter.drawEllipse(QPointF(0, 136), 44, 7);
  PaintLegs(painter);
  PaintJacket(painter);
  const bool cheering = pose.mood == Mood::Cheering;
  if (cheering) {
    // The ribbon goes over the jacket but before the head, which hides its upper ends; the medal,
    // painted later, covers the lower ones.
    OutlinedStroke(painter, {-13, 28}, {-2, 52}, 6, Ribbon);
    OutlinedStroke(painter, {13, 28}, {2, 52}, 6, Ribbon);
  }
  PaintArm(painter, LeftShoulder, pose.leftPaw);
  PaintArm(painter, RightShoulder, pose.rightPaw);
  PaintHead(painter);
  if (cheering) {
    PaintCheeringFace(painter);
    PaintMedal(painter);
  } else {
    PaintDismayedFace(painter);
  }
  painter.restore();
}

}  // namespace

void PaintWinPicture(QPainter& painter) { PaintMascot(painter, WinPose, WinWidth, WinHeight); }

void PaintLossPicture(QPainter& painter) { PaintMascot(painter, LossPose, LossWidth, LossHeight); }

}  // namespace pictures
