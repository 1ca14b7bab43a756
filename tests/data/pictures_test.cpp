// Tests of the pictures that the game window shows: the colours that tell the cards apart, the
// areas that the window's controls show, and that every picture paints its whole area through
// the painter it is given, whatever that painter's scale, offset and clip.
#include "pictures.h"

#include <QFontDatabase>
#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <set>
#include <string>
#include <vector>

namespace {

using pictures::Suit;
using Painting = std::function<void(QPainter&)>;

// Paint fills every image with this before the picture is drawn, so a pixel that still has it was
// not painted. The check holds as long as no picture uses pure magenta itself.
constexpr QRgb Magenta = qRgb(255, 0, 255);
constexpr QRgb TableGreen = qRgb(0, 128, 0);
// Compared for exact equality with pixel(), which works because qRgb sets the alpha to 255, as
// pixel() does for an RGB32 image.
constexpr QRgb RulesGround = qRgb(255, 255, 128);

class PicturesTest : public testing::Test {
 protected:
  static void SetUpTestSuite() {
    // Set-up runs once for each suite that uses this fixture, EveryPicture included. The static
    // keeps the first result, so the fonts are registered once per process and a missing one is
    // reported by each suite.
    static const bool registered = [] {
      for (const char* file : {"LiberationSans-Bold.ttf", "LiberationSans-Regular.ttf",
                               "LiberationSansNarrow-Bold.ttf"}) {
        const QString path = QString("/usr/share/fonts/truetype/liberation/") + file;
        if (QFontDatabase::addApplicationFont(path) < 0) return false;
      }
      return true;
    }();
    ASSERT_TRUE(registered) << "the Liberation fonts are needed";
  }
};

// The image has size * ratio real pixels, while the painter goes on counting in the picture's own
// units: at ratio 2 a picture 90 wide fills 180 pixels, and its painter still sees 90. Callers
// that read pixels must therefore scale their coordinates by the ratio themselves.
QImage Paint(QSize size, const Painting& paint, int ratio = 1) {
  QImage image(size * ratio, QImage::Format_RGB32);
  image.setDevicePixelRatio(ratio);
  image.fill(Magenta);
  QPainter painter(&image);
  paint(painter);
  return image;
}

Painting Face(int cardNo) {
  return [cardNo](QPainter& painter) { pictures::PaintCardFace(painter, cardNo); };
}

// At ratio 1, so the picture's coordinates can be used directly as pixel coordinates.
QImage PaintFace(int cardNo) {
  return Paint({pictures::CardWidth, pictures::CardHeight}, Face(cardNo));
}

// The red and the dark range do not touch (red above 170 against below 80). A blend from a
// smoothed edge, such as 255, 128, 128 between red and white, counts as neither, so the counts
// below take in solid colour alone.
bool IsRed(QRgb p) { return qRed(p) > 170 && qGreen(p) < 90 && qBlue(p) < 90; }
bool IsDark(QRgb p) { return qRed(p) < 80 && qGreen(p) < 80 && qBlue(p) < 80; }
// The mask drops the alpha byte.
bool IsWhite(QRgb p) { return (p & 0xffffff) == 0xffffff; }
bool IsSuitColour(Suit suit, QRgb p) {
  return suit == Suit::Diamonds || suit == Suit::Hearts ? IsRed(p) : IsDark(p);
}
// Tells the red pair of suits from the black pair, not one suit from its partner: hearts drawn in
// place of diamonds would pass here.
bool IsOtherSuitColour(Suit suit, QRgb p) {
  return suit == Suit::Diamonds || suit == Suit::Hearts ? IsDark(p) : IsRed(p);
}

// QRect's bottom() and right() are the last row and column inside the area, hence <=. The area is
// in real pixels and must lie within the image.
int Count(const QImage& image, const QRect& area, const std::function<bool(QRgb)>& test) {
  int count = 0;
  for (int y = area.top(); y <= area.bottom(); ++y) {
    for (int x = area.left(); x <= area.right(); ++x) count += test(image.pixel(x, y)) ? 1 : 0;
  }
  return count;
}

// The largest of the three channel differences, not their sum: 255, 0, 0 against 250, 20, 0 gives
// 20.
int ChannelDifference(QRgb a, QRgb b) {
  return std::max({std::abs(qRed(a) - qRed(b)), std::abs(qGreen(a) - qGreen(b)),
                   std::abs(qBlue(a) - qBlue(b))});
}

// Eight cards to a suit: cards 1 to 8 give 0, card 9 gives 1 and card 32 gives 3. The cast relies
// on the enum's values following the order of the deck.
Suit SuitOf(int cardNo) { return static_cast<Suit>((cardNo - 1) / 8); }
// Within a suit the positions run from 0 to 7 and the court cards are 4 to 6: cards 5, 6 and 7 of
// the first suit, 13, 14 and 15 of the second. Position 7 is the ace.
bool IsCourtCard(int cardNo) { return (cardNo - 1) % 8 >= 4 && (cardNo - 1) % 8 <= 6; }

// The rank and suit index in the upper-left corner and its turned copy in the lower-right.
constexpr QRect IndexAreas[] = {{4, 4, 13, 26}, {64, 67, 13, 26}};
// Between the indices: the pips, the ace or the court figure.
constexpr QRect CentreArea(18, 4, 45, 89);

TEST_F(PicturesTest, CardIndicesAreInTheColourOfTheCardsSuit) {
  for (int cardNo = 1; cardNo <= 32; ++cardNo) {
    SCOPED_TRACE("card " + std::to_string(cardNo));
    const QImage face = PaintFace(cardNo);
    const Suit suit = SuitOf(cardNo);
    for (const QRect& index : IndexAreas) {
      // An index area has 13 * 26 = 338 pixels, so a good tenth of it must be solid suit colour.
      EXPECT_GT(Count(face, index, [suit](QRgb p) { return IsSuitColour(suit, p); }), 30);
      // On a red card one dark pixel is enough to fail. The areas start 4 pixels in from the edge
      // to stay clear of the card's dark outline.
      EXPECT_EQ(Count(face, index, [suit](QRgb p) { return IsOtherSuitColour(suit, p); }), 0);
    }
  }
}

TEST_F(PicturesTest, PipsAndAcesAreInTheColourOfTheCardsSuit) {
  for (int cardNo = 1; cardNo <= 32; ++cardNo) {
    // A court figure is not held to a single colour, so these cards would not meet the zero count
    // below.
    if (IsCourtCard(cardNo)) continue;
    SCOPED_TRACE("card " + std::to_string(cardNo));
    const QImage face = PaintFace(cardNo);
    const Suit suit = SuitOf(cardNo);
    // The centre has 45 * 89 = 4005 pixels; even the card with the least drawing in it must colour
    // about an eighth of them.
    EXPECT_GT(Count(face, CentreArea, [suit](QRgb p) { return IsSuitColour(suit, p); }), 500);
    EXPECT_EQ(Count(face, CentreArea, [suit](QRgb p) { return IsOtherSuitColour(suit, p); }), 0);
  }
}

TEST_F(PicturesTest, FacesAreWhiteCardsWithPaleYellowCorners) {
  for (int cardNo = 1; cardNo <= 32; ++cardNo) {
    SCOPED_TRACE("card " + std::to_string(cardNo));
    const QImage face = PaintFace(cardNo);
    for (QPoint corner : {QPoint(0, 0), QPoint(80, 0), QPoint(0, 96), QPoint(80, 96)}) {
      const QRgb p = face.pixel(corner);
      // Blue below 225 is what tells pale yellow from white, which would pass the other two
      // conditions.
      EXPECT_TRUE(qRed(p) > 235 && qGreen(p) > 235 && qBlue(p) < 225) << std::hex << p;
    }
    EXPECT_TRUE(IsWhite(face.pixel(20, 3)));
    EXPECT_TRUE(IsDark(face.pixel(40, 1))) << "the card's outline";
  }
}

// Without its indices a card must still differ from the other cards of its suit: the pip
// count, the ace and the three court figures.
TEST_F(PicturesTest, FacesDifferFromEachOtherAlsoBetweenTheIndices) {
  // Sets of raw pixel bytes: two identical pictures fall together into one entry, so the sizes at
  // the end count the different ones.
  std::set<std::vector<uchar>> faces, centresOfSuit[4];
  for (int cardNo = 1; cardNo <= 32; ++cardNo) {
    const QImage face = PaintFace(cardNo);
    // copy() makes an image with a buffer of its own, so the bytes taken from it below are the
    // centre's and nothing of the indices gets in. RGB32 rows have no padding bytes that could
    // differ by chance.
    const QImage centre = face.copy(CentreArea);
    faces.emplace(face.constBits(), face.constBits() + face.sizeInBytes());
    centresOfSuit[(cardNo - 1) / 8].emplace(centre.constBits(),
                                            centre.constBits() + centre.sizeInBytes());
  }
  EXPECT_EQ(faces.size(), 32u);
  // Centres are compared within one suit; across suits the colour or the pip shape may be the only
  // difference.
  for (const auto& centres : centresOfSuit) EXPECT_EQ(centres.size(), 8u);
}

TEST_F(PicturesTest, CardBackIsRedWhereTheCardControlShowsIt) {
  const QImage back =
      Paint({pictures::BackPictureWidth, pictures::BackPictureHeight}, pictures::PaintCardBack);
  // The back picture is larger than a card, and the control shows its upper-left part.
  const QRect visible(0, 0, pictures::CardWidth, pictures::CardHeight);
  // A wider test than IsRed, which also ignores blue, so that other shades of red in the pattern
  // count too.
  const int red = Count(back, visible, [](QRgb p) { return qRed(p) > 150 && qGreen(p) < 100; });
  EXPECT_GT(red, visible.width() * visible.height() / 2);
  // This area and the next one leave just the upper-left 90 x 105 pixels for the drawing. Equality
  // with the area's size means that each pixel in it is pure white.
  EXPECT_EQ(Count(back, QRect(90, 0, 270, 280), IsWhite), 270 * 280);
  EXPECT_EQ(Count(back, QRect(0, 105, 90, 175), IsWhite), 90 * 175);
}

TEST_F(PicturesTest, TrumpSymbolIsInItsSuitColourOnWhite) {
  const QRect visible(0, 0, 33, 33);
  for (Suit suit : {Suit::Diamonds, Suit::Hearts, Suit::Clubs, Suit::Spades}) {
    SCOPED_TRACE("suit " + std::to_string(static_cast<int>(suit)));
    const QImage symbol =
        Paint({pictures::TrumpPictureWidth, pictures::TrumpPictureHeight},
              [suit](QPainter& painter) { pictures::PaintTrumpSymbol(painter, suit); });
    EXPECT_GT(Count(symbol, visible, [suit](QRgb p) { return IsSuitColour(suit, p); }), 120);
    EXPECT_EQ(Count(symbol, visible, [suit](QRgb p) { return IsOtherSuitColour(suit, p); }), 0);
    // 33 * 33 * 6 / 10 is 653 in whole numbers, so at least 654 of the 1089 visible pixels must be
    // white.
    EXPECT_GT(Count(symbol, visible, IsWhite), 33 * 33 * 6 / 10);
    // Rows 28 to 32 stay blank, so a symbol drawn too large or too low fails here.
    EXPECT_EQ(Count(symbol, QRect(0, 28, 33, 5), IsWhite), 33 * 5) << "symbol about 20 high";
    EXPECT_EQ(Count(symbol, QRect(33, 0, pictures::TrumpPictureWidth - 33, 33), IsWhite),
              (pictures::TrumpPictureWidth - 33) * 33);
  }
}

// Each of the twenty lines has its own 25-pixel band from 7 pixels down; lines 2 and 14 are
// empty. All text lies within the 507 x 502 pixels that the panel's control shows.
TEST_F(PicturesTest, RulesPanelHasItsTwentyLinesInsideTheShownArea) {
  // At ratio 2 the text is laid out for a finer grid; the lines must still fall into the same
  // bands.
  for (int ratio : {1, 2}) {
    SCOPED_TRACE("device pixel ratio " + std::to_string(ratio));
    const QImage rules =
        Paint({pictures::RulesWidth, pictures::RulesHeight}, pictures::PaintRulesPanel, ratio);
    // Takes an area in the picture's units and scales it to real pixels, so the numbers below hold
    // for both ratios.
    const auto dark = [&](int left, int top, int width, int height) {
      return Count(rules, QRect(left * ratio, top * ratio, width * ratio, height * ratio), IsDark);
    };
    for (int line = 1; line <= 20; ++line) {
      const bool empty = line == 2 || line == 14;
      EXPECT_EQ(dark(0, 7 + 25 * (line - 1), 507, 25) > 0, !empty) << "line " << line;
    }
    EXPECT_EQ(dark(0, 0, 507, 7), 0);
    EXPECT_EQ(dark(507, 0, pictures::RulesWidth - 507, pictures::RulesHeight), 0);
    EXPECT_EQ(dark(0, 502, pictures::RulesWidth, pictures::RulesHeight - 502), 0);
    // The first line must begin within the first four pixels, which a centred or indented text
    // would miss.
    EXPECT_GT(dark(0, 7, 4, 25), 0) << "left-aligned at the left edge";
    // This point and the next lie outside the shown 507 x 502 pixels: the ground must cover the
    // whole picture, not just the part with text.
    EXPECT_EQ(rules.pixel(600 * ratio, 600 * ratio), RulesGround);
    EXPECT_EQ(rules.pixel(520 * ratio, 10 * ratio), RulesGround);
  }
}

TEST_F(PicturesTest, WinAndLossPicturesShowADrawingOnAPlainGround) {
  const QImage win = Paint({pictures::WinWidth, pictures::WinHeight}, pictures::PaintWinPicture);
  const QImage loss =
      Paint({pictures::LossWidth, pictures::LossHeight}, pictures::PaintLossPicture);
  for (const QImage& picture : {win, loss}) {
    // The ground colour is taken from the picture's own corner, so the test does not fix which
    // colour it is.
    const QRgb ground = picture.pixel(0, 0);
    const int all = picture.width() * picture.height();
    const int drawn =
        all - Count(picture, picture.rect(), [ground](QRgb p) { return p == ground; });
    // More than a fifth and less than nine tenths must differ from the ground: an empty picture
    // fails the first bound, one without a visible ground the second.
    EXPECT_GT(drawn, all / 5);
    EXPECT_LT(drawn, all * 9 / 10);
    EXPECT_EQ(picture.pixel(picture.width() - 1, 0), ground);
  }
}

// Every picture, for the checks that hold for all of them.
struct PictureCase {
  // Becomes the end of the test's name, so it must be unique and hold nothing but letters, digits
  // and underscores.
  std::string name;
  QSize size;
  Painting paint;
};
// GoogleTest finds this by its name and shows the result for a failing case; without it the report
// would hold the struct's bytes.
void PrintTo(const PictureCase& c, std::ostream* os) { *os << c.name; }

// Gives 32 faces, the back, four trump symbols and three panels: 40 cases. They hold the painting
// functions and paint nothing yet, because the fonts are registered later, in the suite's set-up.
std::vector<PictureCase> AllPictures() {
  using namespace pictures;
  std::vector<PictureCase> all;
  for (int cardNo = 1; cardNo <= 32; ++cardNo) {
    all.push_back({"Face" + std::to_string(cardNo), {CardWidth, CardHeight}, Face(cardNo)});
  }
  all.push_back({"Back", {BackPictureWidth, BackPictureHeight}, PaintCardBack});
  for (Suit suit : {Suit::Diamonds, Suit::Hearts, Suit::Clubs, Suit::Spades}) {
    all.push_back({"Trump" + std::to_string(static_cast<int>(suit)),
                   {TrumpPictureWidth, TrumpPictureHeight},
                   [suit](QPainter& painter) { PaintTrumpSymbol(painter, suit); }});
  }
  all.push_back({"Rules", {RulesWidth, RulesHeight}, PaintRulesPanel});
  all.push_back({"Win", {WinWidth, WinHeight}, PaintWinPicture});
  all.push_back({"Loss", {LossWidth, LossHeight}, PaintLossPicture});
  return all;
}

class EveryPicture : public PicturesTest, public testing::WithParamInterface<PictureCase> {};

TEST_P(EveryPicture, PaintsItsWholeAreaAtBothPixelRatios) {
  for (int ratio : {1, 2}) {
    const QImage image = Paint(GetParam().size, GetParam().paint, ratio);
    // Any magenta left is a gap. Ratio 2 also finds edges that stop half a unit short, which
    // rounding could hide at ratio 1.
    EXPECT_EQ(Count(image, image.rect(), [](QRgb p) { return p == Magenta; }), 0)
        << "ratio " << ratio;
  }
}

// At pixel ratio 2 the picture is the same drawing, only sharper: scaled back down it matches
// the picture painted at ratio 1.
TEST_P(EveryPicture, DrawsTheSamePictureAtPixelRatioTwo) {
  const QImage single = Paint(GetParam().size, GetParam().paint);
  // Smooth scaling averages the real pixels back to the single size; it may return another format,
  // so the result is converted to the one that `single` has.
  const QImage doubled =
      Paint(GetParam().size, GetParam().paint, 2)
          .scaled(GetParam().size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
          .convertToFormat(QImage::Format_RGB32);
  long long difference = 0;
  for (int y = 0; y < single.height(); ++y) {
    for (int x = 0; x < single.width(); ++x) {
      difference += ChannelDifference(single.pixel(x, y), doubled.pixel(x, y));
    }
  }
  // The mean difference per pixel, on a scale of 0 to 255. Smoothed edges may differ a little, but
  // a drawing of another size or position moves whole areas and goes over the limit.
  EXPECT_LT(difference / double(single.width() * single.height()), 6.0);
}

// The window may paint a picture with the painter moved and clipped to the control: the
// picture must draw inside that clip, where it is moved to, and leave the painter as it was.
TEST_P(EveryPicture, KeepsToThePaintersOffsetAndClipAndRestoresIt) {
  const QSize size = GetParam().size;
  const QPoint offset(7, 5);
  // A quarter of the picture, placed at the offset: for a picture of 100 x 60 the clip starts at
  // 7, 5 and is 50 x 30.
  const QRect clip(offset, QSize(size.width() / 2, size.height() / 2));
  // The 20 extra pixels leave a margin on all sides, 7 and 5 before the picture and 13 and 15
  // after it, where stray drawing shows up.
  QImage canvas(size + QSize(20, 20), QImage::Format_RGB32);
  canvas.fill(TableGreen);
  {
    QPainter painter(&canvas);
    // Set before the translation, so the clip is in canvas coordinates, as the loop below needs
    // it.
    painter.setClipRect(clip);
    painter.translate(offset);
    const QTransform transform = painter.transform();
    // A pen unlike the default one, so that a picture which resets the pen instead of restoring it
    // is caught.
    const QPen pen(Qt::blue, 3);
    painter.setPen(pen);
    GetParam().paint(painter);
    EXPECT_EQ(painter.transform(), transform);
    EXPECT_EQ(painter.pen(), pen);
    // The painter reports its clip in its own moved coordinates, so the expected one is shifted
    // back and starts at 0, 0.
    EXPECT_EQ(painter.clipBoundingRect().toRect(), clip.translated(-offset));
    // Smoothing is off in a new painter, so a picture that turns it on must turn it off again.
    EXPECT_FALSE(painter.testRenderHint(QPainter::Antialiasing));
  }
  // Antialiased edges and edges of the picture's own clips may round a little differently
  // inside another clip; a picture drawn in the wrong place differs everywhere.
  const QImage alone = Paint(size, GetParam().paint);
  int outside = 0, different = 0;
  for (int y = 0; y < canvas.height(); ++y) {
    for (int x = 0; x < canvas.width(); ++x) {
      if (!clip.contains(x, y)) {
        outside += canvas.pixel(x, y) != TableGreen;
      } else {
        // Canvas pixel 7, 5 is compared with pixel 0, 0 of the picture painted alone; a channel
        // may be off by up to 32.
        different +=
            ChannelDifference(canvas.pixel(x, y), alone.pixel(x - offset.x(), y - offset.y())) > 32;
      }
    }
  }
  EXPECT_EQ(outside, 0);
  // Fewer than one pixel in 200 may differ: for a clip of 100 x 100 that is at most 49.
  EXPECT_LT(different, clip.width() * clip.height() / 200);
}

INSTANTIATE_TEST_SUITE_P(Pictures, EveryPicture, testing::ValuesIn(AllPictures()),
                         [](const testing::TestParamInfo<PictureCase>& info) {
                           return info.param.name;
                         });

}  // namespace
