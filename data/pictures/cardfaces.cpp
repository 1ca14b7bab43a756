// The 32 card faces: a white rounded card with a rank index in two corners, pips for the number
// cards, a double-headed figure for the court cards and one large pip for the ace.
#include "inking.h"
#include "lettering.h"
#include "pictures.h"
#include "suits.h"

#include <QFont>
#include <QPainter>
#include <QPainterPath>

#include <cmath>
#include <iterator>
#include <numbers>

namespace pictures {

namespace {

// Turns a card number from 1 to 32 into a suit and a rank and paints that card at the painter's
// origin, from back to front. PaintCardFace lays down the blank card, then both corner indices,
// then the ace, court or pip centre. The numeric order of the ranks matters: it indexes the text,
// pip and figure tables and separates number cards from court cards. Court figures are assembled
// from small part painters that share one scaled frame and one hand position, so the order of the
// calls decides what overlaps what.
enum class Rank { Seven, Eight, Nine, Ten, Jack, Queen, King, Ace };

constexpr QColor Surround(255, 248, 196);
constexpr QColor Ink(0, 0, 0);
// Inset by 1.5 so that the one-unit pen, centred on this line, covers the band from 1 to 2 and
// leaves one unit of surround outside it.
constexpr QRectF CardOutline(1.5, 1.5, CardWidth - 3, CardHeight - 3);
constexpr double CardRadius = 5;
constexpr QPointF CardCentre(CardWidth / 2.0, CardHeight / 2.0);

// Indexed by the value of Rank, so the order here must match the enum.
constexpr const char* IndexTexts[] = {"7", "8", "9", "10", "B", "D", "K", "A"};

// Pip rows of the number cards 7 to 10: rows with a pip in both side columns and rows with one
// in the middle column. Pips below the middle of the card are drawn upside down.
struct PipLayout {
  // Each side row yields two pips and each middle row one. Unused array entries are zero, and only
  // the counts keep them from being drawn.
  int sideCount;
  double sideRows[4];
  int middleCount;
  double middleRows[2];
};
// The side columns lie evenly about 40.5, the midpoint of 26 and 55.
constexpr double LeftColumn = 26, MiddleColumn = CardWidth / 2.0, RightColumn = 55;
// The fixed rows mirror each other about 48.5: 16 with 81, and 37.5 with 59.5.
constexpr double TopRow = 16, UpperRow = 37.5, MiddleRow = CardHeight / 2.0, LowerRow = 59.5,
                 BottomRow = 81;
// One entry per number rank, in enum order. The pips add up to the rank: the first entry gives 3 *
// 2 + 1 = 7, the last 4 * 2 + 2 = 10.
constexpr PipLayout NumberPips[] = {
    {3, {TopRow, MiddleRow, BottomRow}, 1, {32}},
    {3, {TopRow, MiddleRow, BottomRow}, 2, {32, 65}},
    {4, {TopRow, UpperRow, LowerRow, BottomRow}, 1, {MiddleRow}},
    {4, {TopRow, UpperRow, LowerRow, BottomRow}, 2, {26.5, 70.5}},
};
constexpr double PipWidth = 14, PipHeight = 15;

void PaintBlankCard(QPainter& painter) {
  // Fills the full rectangle first, so the surround colour stays visible outside the rounded
  // corners.
  painter.fillRect(QRect(0, 0, CardWidth, CardHeight), Surround);
  painter.setPen(QPen(Ink, 1));
  painter.setBrush(Qt::white);
  painter.drawRoundedRect(CardOutline, CardRadius, CardRadius);
}

// The rank above a small suit symbol, in the upper-left corner.
void PaintIndex(QPainter& painter, Rank rank, Suit suit) {
  QFont font(IndexFontFamily);
  font.setBold(true);
  font.setPixelSize(14);
  // Two digits must fit the width of one index column.
  if (rank == Rank::Ten) font.setLetterSpacing(QFont::AbsoluteSpacing, -1);
  painter.setFont(font);
  painter.setPen(SuitColor(suit));
  // The text box spans x 2 to 18 and the symbol below spans 5 to 15, so both are centred on x =
  // 10.
  DrawText(painter, QRectF(2, 3, 16, 16), Qt::AlignHCenter | Qt::AlignTop,
           IndexTexts[static_cast<int>(rank)]);
  PaintSuitSymbol(painter, suit, QRectF(5, 19, 10, 11));
}

void PaintIndices(QPainter& painter, Rank rank, Suit suit) {
  PaintIndex(painter, rank, suit);
  painter.save();
  // Moving the origin to the far corner and turning by 180 degrees maps (x, y) to (CardWidth - x,
  // CardHeight - y), so the same index code serves the lower-right corner.
  painter.translate(CardWidth, CardHeight);
  painter.rotate(180);
  PaintIndex(painter, rank, suit);
  painter.restore();
}

void PaintPip(QPainter& painter, Suit suit, QPointF centre) {
  const QRectF pip(centre.x() - PipWidth / 2, centre.y() - PipHeight / 2, PipWidth, PipHeight);
  // The comparison is strict, so a pip exactly on the middle row, such as the single middle pip of
  // the nine, stays upright.
  PaintSuitSymbol(painter, suit, pip, centre.y() > CardCentre.y());
}

void PaintPips(QPainter& painter, Rank rank, Suit suit) {
  // Valid only for Seven to Ten; the table has no entries for higher ranks, and PaintCardFace
  // sends those elsewhere.
  const PipLayout& layout = NumberPips[static_cast<int>(rank)];
  for (int i = 0; i < layout.sideCount; ++i) {
    PaintPip(painter, suit, {LeftColumn, layout.sideRows[i]});
    PaintPip(painter, suit, {RightColumn, layout.sideRows[i]});
  }
  for (int i = 0; i < layout.middleCount; ++i) {
    PaintPip(painter, suit, {MiddleColumn, layout.middleRows[i]});
  }
}

void PaintAce(QPainter& painter, Suit suit) {
  constexpr double width = 34, height = 38;
  PaintSuitSymbol(painter, suit,
                  QRectF(CardCentre.x() - width / 2, CardCentre.y() - height / 2, width, height));
}

// The court cards show a half-figure in each half of a framed panel, the lower one turned
// about the panel's centre. A half is drawn in units of a 100-unit-wide frame, head up, with
// the waist on its bottom edge.
constexpr QRectF CourtPanel(18.5, 7.5, 44, 82);
// 44 / 100 = 0.44 card units for each figure unit.
constexpr double FigureScale = CourtPanel.width() / 100;
// Half the panel is 41 card units high, which is 41 / 0.44, or about 93.2 figure units. The waist
// lies at this y.
constexpr double HalfHeight = CourtPanel.height() / 2 / FigureScale;

constexpr QColor Skin(252, 214, 178);
constexpr QColor Gold(238, 186, 40);
constexpr QColor Lips(200, 40, 40);
constexpr QColor Wood(150, 95, 40);
constexpr QColor Steel(200, 205, 215);
constexpr QColor Green(40, 140, 70), Blue(40, 80, 190), Red(196, 30, 40), Petal(220, 40, 60);
constexpr QColor BrownHair(120, 72, 30), BlondHair(214, 140, 40), GreyHair(150, 150, 150);
constexpr QColor Beard(110, 64, 28);
// In figure units. The arm ends here and the halberd, sceptre and flower take their positions from
// it, so moving it moves them together.
constexpr QPointF Hand(80, 80);

void Fill(QPainter& painter, const QPainterPath& path, const QColor& colour) {
  // The pen width is in the painter's current units: under the figure scale, 1.6 becomes about 0.7
  // card units.
  FillOutlined(painter, path, colour, QPen(Ink, 1.6, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
}

void FillEllipse(QPainter& painter, QPointF centre, double rx, double ry, const QColor& colour) {
  Fill(painter, EllipsePath(centre, rx, ry), colour);
}

void FillRect(QPainter& painter, const QRectF& rect, const QColor& colour, double radius = 0) {
  QPainterPath path;
  path.addRoundedRect(rect, radius, radius);
  Fill(painter, path, colour);
}

// A line of the given width with a black outline, for staffs and arms.
void OutlinedLine(QPainter& painter, QPointF from, QPointF to, double width, const QColor& colour) {
  // The wider black line goes first and the coloured one covers its middle, leaving 1.6 units of
  // black on each side and around the round caps.
  painter.setPen(QPen(Ink, width + 3.2, Qt::SolidLine, Qt::RoundCap));
  painter.drawLine(from, to);
  painter.setPen(QPen(colour, width, Qt::SolidLine, Qt::RoundCap));
  painter.drawLine(from, to);
}

// Shoulders and chest down to the panel's middle, where the other half goes on.
void PaintBody(QPainter& painter, const QColor& robe, const QColor& trim) {
  QPainterPath body;
  // The robe runs 2 units past the waist, where the clip set by PaintCourtFigure cuts it, so no
  // outline shows along the seam between the halves.
  body.moveTo(3, HalfHeight + 2);
  body.lineTo(5, 76);
  body.cubicTo(7, 63, 26, 57, 50, 57);
  body.cubicTo(74, 57, 93, 63, 95, 76);
  body.lineTo(97, HalfHeight + 2);
  body.closeSubpath();
  Fill(painter, body, robe);
  // Starting at 58 with height HalfHeight - 56, the trim also ends 2 units below the waist.
  FillRect(painter, QRectF(44, 58, 12, HalfHeight - 56), trim);
}

// The right arm, bent so that the hand holds the figure's staff or flower.
void PaintArm(QPainter& painter, const QColor& sleeve) {
  OutlinedLine(painter, {88, 68}, Hand + QPointF(3, 2), 9, sleeve);
  // The hand is painted after the sleeve to cover its end, and covers whatever staff or stem was
  // painted before the arm.
  FillEllipse(painter, Hand, 5, 4.5, Skin);
}

void PaintFace(QPainter& painter) {
  FillEllipse(painter, {50, 37}, 14, 17, Skin);
  painter.setPen(Qt::NoPen);
  painter.setBrush(Ink);
  painter.drawEllipse(QPointF(44.5, 35), 2, 2.4);
  painter.drawEllipse(QPointF(55.5, 35), 2, 2.4);
  painter.setPen(QPen(Ink, 1.5, Qt::SolidLine, Qt::RoundCap));
  painter.setBrush(Qt::NoBrush);
  painter.drawLine(QPointF(41, 30), QPointF(47, 29.5));
  painter.drawLine(QPointF(53, 29.5), QPointF(59, 30));
  painter.drawPolyline(QPolygonF({{50, 36}, {48.5, 42.5}, {51.5, 42.5}}));
  painter.setPen(QPen(Lips, 2.2, Qt::SolidLine, Qt::RoundCap));
  // Qt counts arc angles in sixteenths of a degree, anticlockwise from three o'clock. The arc from
  // 200 to 340 degrees passes the bottom of the ellipse, which makes a smile.
  painter.drawArc(QRectF(45.5, 44, 9, 5), 200 * 16, 140 * 16);
}

void PaintHalberd(QPainter& painter) {
  OutlinedLine(painter, {Hand.x(), HalfHeight + 2}, {Hand.x(), 10}, 3, Wood);
  QPainterPath blade;
  blade.moveTo(Hand.x(), 12);
  blade.quadTo(94, 8, 96, 24);
  blade.quadTo(88, 24, Hand.x(), 28);
  blade.closeSubpath();
  // A second subpath in the same path: the spike, whose tip reaches the top edge of the frame at y
  // = 0.
  blade.moveTo(Hand.x() - 2.5, 12);
  blade.lineTo(Hand.x(), 0);
  blade.lineTo(Hand.x() + 2.5, 12);
  blade.closeSubpath();
  Fill(painter, blade, Steel);
}

void PaintCapWithFeather(QPainter& painter) {
  QPainterPath feather;
  feather.moveTo(38, 15);
  // The tip at y = -2 lies above the frame, so the clip trims it.
  feather.cubicTo(30, 6, 28, 2, 22, -2);
  feather.cubicTo(34, 0, 40, 6, 45, 13);
  feather.closeSubpath();
  Fill(painter, feather, Qt::white);
  FillEllipse(painter, {49, 18}, 21, 8.5, Red);
  FillRect(painter, QRectF(35, 21, 30, 5), Gold);
}

void PaintJackHalf(QPainter& painter) {
  // Body, halberd, then arm, so that the hand closes over the shaft. Hair goes under the face, and
  // the cap comes last to cover the top of both.
  PaintBody(painter, Green, Gold);
  PaintHalberd(painter);
  PaintArm(painter, Green);
  FillRect(painter, QRectF(34, 52, 32, 8), Qt::white, 4);
  FillRect(painter, QRectF(34, 22, 32, 26), BrownHair, 10);
  PaintFace(painter);
  PaintCapWithFeather(painter);
}

// Hair falling to the shoulders on both sides of the face.
void PaintLongHair(QPainter& painter) {
  QPainterPath hair;
  // The outline returns to its starting point and is filled as one shape, including the area
  // behind the face; the face must be painted later.
  hair.moveTo(35, 34);
  hair.cubicTo(33, 14, 67, 14, 65, 34);
  hair.cubicTo(66, 46, 71, 56, 70, 68);
  hair.quadTo(66, 72, 62, 68);
  hair.lineTo(38, 68);
  hair.quadTo(34, 72, 30, 68);
  hair.cubicTo(29, 56, 34, 46, 35, 34);
  Fill(painter, hair, BlondHair);
}

void PaintPearls(QPainter& painter) {
  painter.setPen(Qt::NoPen);
  painter.setBrush(Qt::white);
  for (double x = 42; x <= 58; x += 4) {
    // The pearls hang on a parabola: at x = 50 the y is 62, at x = 42 it is 62 - 64 / 32 = 60.
    painter.drawEllipse(QPointF(x, 62 - (x - 50) * (x - 50) / 32), 1.8, 1.8);
  }
}

void PaintFlower(QPainter& painter) {
  const QPointF centre(Hand.x() + 2, 56);
  OutlinedLine(painter, Hand + QPointF(0, 6), centre + QPointF(0, 4), 2, Green);
  for (int i = 0; i < 5; ++i) {
    // Petals are 72 degrees apart. Since y grows downwards, subtracting a quarter turn puts the
    // first one straight above the centre.
    const double angle = i * 2 * std::numbers::pi / 5 - std::numbers::pi / 2;
    FillEllipse(painter, centre + 5 * QPointF(std::cos(angle), std::sin(angle)), 3.8, 3.8, Petal);
  }
  FillEllipse(painter, centre, 2.8, 2.8, Gold);
}

// A crown of three rounded points, each with a ball on top.
void PaintRoundedCrown(QPainter& painter) {
  QPainterPath crown;
  crown.moveTo(36, 23);
  crown.lineTo(36, 12);
  crown.quadTo(40, 18, 43, 11);
  crown.quadTo(46.5, 4, 50, 10);
  crown.quadTo(53.5, 4, 57, 11);
  crown.quadTo(60, 18, 64, 12);
  crown.lineTo(64, 23);
  crown.closeSubpath();
  Fill(painter, crown, Gold);
  for (QPointF ball : {QPointF(36, 9), QPointF(50, 6.5), QPointF(64, 9)}) {
    FillEllipse(painter, ball, 2.8, 2.8, Gold);
  }
}

void PaintQueenHalf(QPainter& painter) {
  PaintBody(painter, Blue, Gold);
  PaintLongHair(painter);
  // The neck covers the hair between the shoulders, and the face painted next covers the neck's
  // upper end.
  FillRect(painter, QRectF(45, 50, 10, 12), Skin);
  PaintFace(painter);
  PaintPearls(painter);
  PaintFlower(painter);
  PaintArm(painter, Blue);
  PaintRoundedCrown(painter);
}

void PaintSceptre(QPainter& painter) {
  // The staff stops at y = 16, the lower edge of the orb, whose centre is at 11 with radius 5.
  OutlinedLine(painter, {Hand.x(), HalfHeight + 2}, {Hand.x(), 16}, 3, Gold);
  FillEllipse(painter, {Hand.x(), 11}, 5, 5, Gold);
  FillEllipse(painter, {Hand.x(), 11}, 2, 2, Red);
}

void PaintErmineCollar(QPainter& painter) {
  FillRect(painter, QRectF(30, 52, 40, 10), Qt::white, 5);
  painter.setPen(Qt::NoPen);
  painter.setBrush(Ink);
  for (double x : {36.0, 43.0, 57.0, 64.0}) painter.drawEllipse(QPointF(x, 57), 1.4, 1.8);
}

// A full beard under the mouth, which shows as a line through it.
void PaintBeard(QPainter& painter) {
  QPainterPath beard;
  beard.moveTo(36, 38);
  beard.cubicTo(36, 60, 44, 67, 50, 69);
  beard.cubicTo(56, 67, 64, 60, 64, 38);
  beard.cubicTo(61, 45, 56, 43, 50, 43);
  beard.cubicTo(44, 43, 39, 45, 36, 38);
  Fill(painter, beard, Beard);
  painter.setPen(QPen(Lips, 2.2, Qt::SolidLine, Qt::RoundCap));
  // The filled beard hides the mouth drawn by PaintFace, so a new one is drawn on top.
  painter.drawLine(QPointF(47, 49), QPointF(53, 49));
}

void PaintTallCrown(QPainter& painter) {
  static constexpr QPointF outline[] = {{34, 23}, {34, 2}, {42, 13}, {50, -1},
                                        {58, 13}, {66, 2}, {66, 23}};
  QPainterPath crown;
  crown.addPolygon(QPolygonF(QList<QPointF>(std::begin(outline), std::end(outline))));
  // The point list leaves the base open; closing the path draws the edge from (66, 23) back to
  // (34, 23).
  crown.closeSubpath();
  Fill(painter, crown, Gold);
  FillEllipse(painter, {50, 18}, 2.8, 2.8, Red);
}

void PaintKingHalf(QPainter& painter) {
  PaintBody(painter, Red, Blue);
  PaintSceptre(painter);
  PaintArm(painter, Red);
  PaintErmineCollar(painter);
  FillRect(painter, QRectF(34, 22, 32, 26), GreyHair, 10);
  // The beard must follow the face, or the face would cover its upper part. The crown comes last,
  // over the hair and forehead.
  PaintFace(painter);
  PaintBeard(painter);
  PaintTallCrown(painter);
}

using HalfFigure = void (*)(QPainter&);
// In the order of the ranks from Jack to King, because PaintCourtFigure indexes it by the distance
// from Jack.
constexpr HalfFigure HalfFigures[] = {PaintJackHalf, PaintQueenHalf, PaintKingHalf};

void PaintCourtFigure(QPainter& painter, Rank rank, Suit suit) {
  // The rank must be Jack, Queen or King; an ace would give index 3, past the end of the table.
  const HalfFigure half = HalfFigures[static_cast<int>(rank) - static_cast<int>(Rank::Jack)];
  for (bool upsideDown : {false, true}) {
    // Saving and restoring for each half drops its clip as well as its transform. Otherwise the
    // second half would be intersected with the first half's clip and vanish.
    painter.save();
    if (upsideDown) {
      // A half turn about the panel's centre (40.5, 48.5): the frame's origin, at (18.5, 7.5) for
      // the upper half, lands on (62.5, 89.5) for the lower one.
      painter.translate(CourtPanel.center());
      painter.rotate(180);
      painter.translate(-CourtPanel.center());
    }
    // The move precedes the scaling, because the panel's corner is given in card units and would
    // otherwise shrink by the figure scale.
    painter.translate(CourtPanel.topLeft());
    painter.scale(FigureScale, FigureScale);
    // Intersecting keeps any clip the caller has set. Parts that reach beyond the frame are cut
    // here.
    painter.setClipRect(QRectF(0, 0, 100, HalfHeight), Qt::IntersectClip);
    half(painter);
    PaintSuitSymbol(painter, suit, QRectF(4, 4, 15, 16));
    painter.restore();
  }
  // Drawn after both halves, in card units and without their clip, so the frame and the middle
  // line cover the cut edges of the figures.
  painter.setPen(QPen(SuitColor(suit), 1));
  painter.setBrush(Qt::NoBrush);
  painter.drawRect(CourtPanel);
  painter.drawLine(QPointF(CourtPanel.left(), CardCentre.y()),
                   QPointF(CourtPanel.right(), CardCentre.y()));
}

}  // namespace

void PaintCardFace(QPainter& painter, int cardNo) {
  // The card number must lie in 1 to 32, as it is not checked here. Each suit takes eight
  // consecutive numbers: card 13 gives 12 / 8 = 1, the second suit, and 12 % 8 = 4, the jack.
  const Suit suit = static_cast<Suit>((cardNo - 1) / 8);
  const Rank rank = static_cast<Rank>((cardNo - 1) % 8);
  painter.save();
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setRenderHint(QPainter::TextAntialiasing);
  PaintBlankCard(painter);
  PaintIndices(painter, rank, suit);
  // The ace ranks above the jack, so it must be tested before the court cards.
  if (rank == Rank::Ace) {
    PaintAce(painter, suit);
  } else if (rank >= Rank::Jack) {
    PaintCourtFigure(painter, rank, suit);
  } else {
    PaintPips(painter, rank, suit);
  }
  // Gives the caller back its pen, brush, font and render hints.
  painter.restore();
}

}  // namespace pictures
