// Tests of the picture show window and its drawing.
#include "drawing.h"
#include "flashpicform.h"
#include "frame_sides.h"
#include "system.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QImage>
#include <QPalette>
#include <QScreen>
#include <QTest>
#include <QWidget>
#include <QWindow>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using flashpic::TForm1;

constexpr QRect ImageArea(248, 56, 537, 257);

std::vector<std::string> VisibleControls(const TForm1& form) {
  std::vector<std::string> names;
  for (const platform::TControl* control : form.Controls()) {
    if (control->Visible()) names.push_back(control->Name());
  }
  return names;
}

// What the window system was last given for the window: its backing store, not a fresh render.
QImage OnScreen(TForm1& form) {
  return QGuiApplication::primaryScreen()->grabWindow(form.Widget().winId()).toImage();
}

int BlackPixels(const QImage& image, const QRect& area) {
  int black = 0;
  for (int y = area.top(); y <= area.bottom(); ++y) {
    for (int x = area.left(); x <= area.right(); ++x) black += image.pixel(x, y) == 0xff000000u;
  }
  return black;
}

class FlashpicForm : public ::testing::Test {
 protected:
  FlashpicForm() { platform::Finish(form.FormCreate()); }

  // Shows the window as the program starts it and waits until it is drawn.
  void ShowWindow() {
    form.ShowAndFocus();
    QWindow* window = form.Widget().windowHandle();
    QElapsedTimer timer;
    timer.start();
    while (!(window && window->isExposed()) && timer.elapsed() < 5000) {
      window = form.Widget().windowHandle();
      QCoreApplication::processEvents();
    }
    QCoreApplication::processEvents();
  }

  TForm1 form;
};

TEST_F(FlashpicForm, StartsWithOnlyTheButtonShowing) {
  EXPECT_EQ(form.Widget().windowTitle(), "Form1");
  ASSERT_EQ(form.Controls().size(), 2u);
  EXPECT_EQ(form.Controls()[0], form.Image1);
  EXPECT_EQ(form.Controls()[1], form.Button1);
  EXPECT_EQ(form.ControlAt(300, 100), nullptr) << "the hidden picture takes no click";
  EXPECT_EQ(form.Image1->Widget().geometry(), ImageArea);
  EXPECT_EQ(form.Button1->Widget().geometry(), QRect(336, 376, 75, 25));
  EXPECT_EQ(form.Button1->Caption(), "Button1");
  EXPECT_EQ(VisibleControls(form), std::vector<std::string>{"Button1"});
  ASSERT_NE(form.Image1->Picture(), nullptr);
  EXPECT_EQ(form.Image1->Picture()->Size(), QSize(699, 462));
}

TEST_F(FlashpicForm, ButtonIsTheOnlyControlThatTakesTheFocus) {
  ShowWindow();
  form.FocusFirstButton();
  EXPECT_TRUE(form.Button1->Widget().hasFocus());
  EXPECT_EQ(form.Image1->Widget().focusPolicy(), Qt::NoFocus);
}

TEST_F(FlashpicForm, EachClickShowsThePictureForTwentySecondsOnly) {
  std::vector<unsigned> sleeps;
  std::vector<bool> shownDuringSleep;
  platform::ScopedSleepHook hook([&](unsigned milliseconds) {
    sleeps.push_back(milliseconds);
    shownDuringSleep.push_back(form.Image1->Visible());
  });

  form.Button1->Click();
  EXPECT_EQ(sleeps, std::vector<unsigned>{20000});
  EXPECT_EQ(shownDuringSleep, std::vector<bool>{true});
  EXPECT_EQ(VisibleControls(form), std::vector<std::string>{"Button1"});

  form.Button1->Click();
  EXPECT_EQ(sleeps, (std::vector<unsigned>{20000, 20000}));
  EXPECT_EQ(shownDuringSleep, (std::vector<bool>{true, true}));
  EXPECT_FALSE(form.Image1->Visible());
}

// Nothing is painted during the wait, so the picture must already be on the screen when it
// starts.
TEST_F(FlashpicForm, PictureIsOnTheScreenBeforeTheWait) {
  ShowWindow();
  EXPECT_EQ(BlackPixels(OnScreen(form), ImageArea), 0);

  int blackDuringSleep = -1;
  platform::ScopedSleepHook hook(
      [&](unsigned) { blackDuringSleep = BlackPixels(OnScreen(form), ImageArea); });
  form.Button1->Click();

  EXPECT_GT(blackDuringSleep, ImageArea.width() * ImageArea.height() / 20);
}

// The button is the lowest and right-most control shown, and so its frame lay where the
// controls' area ends; at any scale (ctest runs this at several).
TEST_F(FlashpicForm, TheFocusFrameIsWholeOnEverySideBeforeAndAfterThePicture) {
  ShowWindow();
  form.Widget().activateWindow();
  QCoreApplication::processEvents();
  if (!form.Widget().isActiveWindow()) GTEST_SKIP() << "this platform activates no window";
  const platform::ScopedSleepHook hook([](unsigned) {});
  const QColor ground = form.Widget().palette().color(QPalette::Button);
  for (const char* when : {"before", "after"}) {
    SCOPED_TRACE(when);
    const QImage window = form.Widget().grab().toImage();
    const pelmo_test::FrameSides sides =
        pelmo_test::ReadFrameSides(window, form.Button1->Widget().geometry(), ground);
    EXPECT_TRUE(pelmo_test::WholeFrame(sides, window.devicePixelRatio()))
        << "left " << sides[0] << ", top " << sides[1] << ", right " << sides[2] << ", bottom "
        << sides[3] << " at scale " << window.devicePixelRatio();
    QTest::keyClick(&form.Button1->Widget(), Qt::Key_Space);  // the picture, for no time
  }
}

// --- The drawing ---

QImage Drawing(qreal scale) { return flashpic::MakeDrawing()->ToImage(scale); }

TEST(FlashpicDrawing, IsOnlyBlackAndWhiteAtEveryScale) {
  for (const qreal scale : {1.0, 2.0}) {
    const QImage image = Drawing(scale);
    ASSERT_EQ(image.size(), QSize(699, 462) * scale);
    int other = 0;
    for (int y = 0; y < image.height(); ++y) {
      for (int x = 0; x < image.width(); ++x) {
        const QRgb pixel = image.pixel(x, y);
        other += pixel != 0xff000000u && pixel != 0xffffffffu;
      }
    }
    EXPECT_EQ(other, 0) << "at scale " << scale;
  }
}

// The picture is drawn again for each size and scale it is shown at; it must not change.
TEST(FlashpicDrawing, IsTheSameEveryTimeItIsDrawn) {
  const auto picture = flashpic::MakeDrawing();
  EXPECT_EQ(picture->ToImage(), picture->ToImage());
  EXPECT_EQ(Drawing(1.0), picture->ToImage());
}

// Only the top-left part is ever seen: it holds a fair amount of ink, and the long shape runs
// across it from the lower left to the upper right.
TEST(FlashpicDrawing, SeenPartShowsAShapeRisingToTheRight) {
  const QImage image = Drawing(1.0);
  const int w = ImageArea.width() / 2;
  const int h = ImageArea.height() / 2;
  const int upperLeft = BlackPixels(image, QRect(0, 0, w, h));
  const int upperRight = BlackPixels(image, QRect(w, 0, w, h));
  const int lowerLeft = BlackPixels(image, QRect(0, h, w, h));
  const int lowerRight = BlackPixels(image, QRect(w, h, w, h));

  const double share =
      static_cast<double>(upperLeft + upperRight + lowerLeft + lowerRight) / (4.0 * w * h);
  EXPECT_GT(share, 0.08);
  EXPECT_LT(share, 0.60);
  EXPECT_GT(lowerLeft + upperRight, 3 * (upperLeft + lowerRight) / 2);
}

}  // namespace
