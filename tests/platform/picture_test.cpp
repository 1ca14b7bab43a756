// A picture is drawn once for each size and device pixel ratio it is asked for.
#include "picture.h"

#include <QColor>
#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

namespace platform {
namespace {

// The counter in the drawing function tells a fresh drawing from a kept one. Each returned
// reference is checked before Rendered is called again, so the test does not rely on an earlier
// result surviving.
TEST(PictureTest, IsDrawnAgainForAnotherDevicePixelRatioOrSize) {
  int paints = 0;
  const TPicture picture(100, 50, [&](QPainter& painter) {
    ++paints;
    painter.fillRect(0, 0, 100, 50, Qt::red);
  });
  const QPixmap& one = picture.Rendered(QSize(100, 50), 1.0);
  EXPECT_EQ(one.size(), QSize(100, 50));
  picture.Rendered(QSize(100, 50), 1.0);
  EXPECT_EQ(paints, 1) << "kept for the same size and ratio";

  const QPixmap& two = picture.Rendered(QSize(100, 50), 2.0);
  EXPECT_EQ(paints, 2);
  EXPECT_EQ(two.size(), QSize(200, 100)) << "drawn at twice the pixels";
  EXPECT_DOUBLE_EQ(two.devicePixelRatio(), 2.0);

  // The size is in logical units and the pixmap in device pixels: 40 x 30 at ratio 2.0 gives 80 x
  // 60.
  const QPixmap& part = picture.Rendered(QSize(40, 30), 2.0);
  EXPECT_EQ(paints, 3);
  EXPECT_EQ(part.size(), QSize(80, 60)) << "only the part a control shows";
  EXPECT_EQ(picture.Rendered(QSize(400, 400), 1.0).size(), QSize(100, 50))
      << "never more than the picture";
}

TEST(PictureTest, ToImageDrawsTheWholePictureOnWhite) {
  const TPicture picture(10, 10,
                         [](QPainter& painter) { painter.fillRect(0, 0, 5, 5, Qt::black); });
  const QImage image = picture.ToImage(2.0);
  EXPECT_EQ(image.size(), QSize(20, 20));
  // At ratio 2.0 the 5 x 5 square covers pixels 0 to 9 each way, so (2, 2) lies inside it and (15,
  // 15) on the background.
  EXPECT_EQ(image.pixelColor(2, 2), QColor(Qt::black));
  EXPECT_EQ(image.pixelColor(15, 15), QColor(Qt::white));
}

}  // namespace
}  // namespace platform
