// A handler that waits for a box, on the desktop's form and on the page's alike: while it waits
// the window takes no click, key, cursor key or press, and what runs after a whole handler runs
// once it has finished, its box answered; an error before or after the box ends in the error box.
#include <QApplication>
#include <QKeyEvent>
#include <QTest>
#include <QWidget>

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "fakedom.h"
#include "pending_boxes.h"
#include "qt/formwindow.h"
#include "web/form.h"

#include "dialogs.h"

namespace {

using pelmo_test::PendingBoxes;
using platform::web::WebButton;

// One form of either toolkit with two buttons: Button1 asks a box, Button2 is a plain button.
class Side {
 public:
  virtual ~Side() = default;
  virtual ui::Form& Form() = 0;
  virtual ui::Button& Button(int number) = 0;
  // A key as the toolkit hands it to the form; a mouse click on a button.
  virtual void Key(Qt::Key key, const char* webKey) = 0;
  virtual void ClickWithMouse(int number) = 0;

  // Binds the buttons, the cursor keys and the end of a handler to what the side heard.
  void Bind(bool throwBefore, bool throwAfter) {
    Button(1).SetOnClick([this, throwBefore, throwAfter]() -> platform::Task {
      heard.push_back("asks");
      if (throwBefore) throw std::runtime_error("Vooraf");
      const bool yes = co_await platform::AskYesNo("Verder?");
      heard.push_back(yes ? "yes" : "no");
      if (throwAfter) throw std::runtime_error("Achteraf");
    });
    Button(2).SetOnClick([this] { heard.push_back("Button2"); });
    Form().SetOnCursorKey([this](ui::CursorKey) { heard.push_back("cursor"); });
    Form().SetOnMousePress([this] { heard.push_back("press"); });
    Form().SetOnHandled([this] { heard.push_back("handled"); });
  }

  std::vector<std::string> heard;
};

class DesktopSide final : public Side {
 public:
  DesktopSide() {
    for (int i = 0; i < 2; ++i) {
      const std::string name = "Button" + std::to_string(i + 1);
      buttons_[i] = &form_.Add<platform::TButton>(name, 10 + 90 * i, 10, 80, 25, name, QFont());
    }
    form_.SetPlacement(0, 0, 200, 60);
    form_.ShowAndFocus();
    QApplication::processEvents();
  }
  ui::Form& Form() override { return form_; }
  ui::Button& Button(int number) override { return *buttons_[number - 1]; }
  void Key(Qt::Key key, const char*) override {
    QWidget& window = form_.Widget();
    QWidget* target = window.focusWidget() ? window.focusWidget() : &window;
    QTest::keyClick(target, key);
  }
  void ClickWithMouse(int number) override {
    QTest::mouseClick(&buttons_[number - 1]->Widget(), Qt::LeftButton);
    QApplication::processEvents();
  }

 private:
  platform::TForm form_;
  platform::TButton* buttons_[2] = {};
};

class PageSide final : public Side {
 public:
  PageSide() {
    fakedom::Current() = {};
    for (int i = 0; i < 2; ++i) {
      const std::string name = "Button" + std::to_string(i + 1);
      buttons_[i] = &form_.Add<WebButton>(name, platform::web::dom::Rect{10 + 90 * i, 10, 80, 25},
                                          name, true);
    }
    form_.ShowAndFocus();
  }
  ui::Form& Form() override { return form_; }
  ui::Button& Button(int number) override { return *buttons_[number - 1]; }
  void Key(Qt::Key, const char* webKey) override { form_.KeyPress({webKey}); }
  // As the page's script hands over a click: the press, then the click.
  void ClickWithMouse(int number) override {
    form_.MousePress(buttons_[number - 1]);
    buttons_[number - 1]->Click();
  }

 private:
  platform::web::WebForm form_;
  WebButton* buttons_[2] = {};
};

struct WaitCase {
  const char* name;
  bool desktop;
  bool throwBefore, throwAfter;
};

class WaitsTest : public testing::TestWithParam<WaitCase> {
 protected:
  WaitsTest() {
    if (GetParam().desktop) {
      side = std::make_unique<DesktopSide>();
    } else {
      side = std::make_unique<PageSide>();
    }
    side->Bind(GetParam().throwBefore, GetParam().throwAfter);
  }

  // Every way a player reaches the window: none may act while the box waits.
  void TryEverything() {
    side->ClickWithMouse(2);
    side->Button(2).Click();
    side->Button(1).Click();
    side->Key(Qt::Key_Tab, "Tab");
    side->Key(Qt::Key_Space, " ");
    side->Key(Qt::Key_Return, "Enter");
    side->Key(Qt::Key_Left, "ArrowLeft");
    side->Key(Qt::Key_Up, "ArrowUp");
  }

  PendingBoxes boxes;
  std::unique_ptr<Side> side;
};

TEST_P(WaitsTest, NothingReachesTheWindowWhileABoxWaitsAndTheHandlerEndsAfterItsAnswer) {
  side->Button(1).Click();
  ASSERT_TRUE(boxes.Open());
  EXPECT_EQ(side->heard, std::vector<std::string>{"asks"});
  TryEverything();
  EXPECT_EQ(side->heard, std::vector<std::string>{"asks"}) << "an event was taken under the box";

  boxes.Answer(false);
  EXPECT_FALSE(boxes.Open());
  EXPECT_EQ(side->heard, (std::vector<std::string>{"asks", "no", "handled"}));
  side->Button(2).Click();
  EXPECT_EQ(side->heard.back(), "handled") << "the window takes clicks again";
  EXPECT_EQ(side->heard.end()[-2], "Button2");
}

using ErrorTest = WaitsTest;

TEST_P(ErrorTest, AnErrorBeforeOrAfterTheBoxEndsInTheErrorBoxAndTheProgramGoesOn) {
  const WaitCase& c = GetParam();
  side->Button(1).Click();
  if (c.throwAfter) boxes.Answer(true);
  ASSERT_TRUE(boxes.Open()) << "no error box";
  EXPECT_EQ(boxes.shown.back(), c.throwBefore ? "Vooraf." : "Achteraf.");
  EXPECT_NE(side->heard.back(), "handled") << "the handler ended before its error box closed";
  TryEverything();
  boxes.Answer();
  EXPECT_EQ(side->heard.back(), "handled");
  side->Button(2).Click();
  EXPECT_EQ(side->heard.end()[-2], "Button2") << "the program goes on";
}

std::string CaseName(const testing::TestParamInfo<WaitCase>& info) { return info.param.name; }

INSTANTIATE_TEST_SUITE_P(BothToolkits, WaitsTest,
                         testing::Values(WaitCase{"Desktop", true, false, false},
                                         WaitCase{"Page", false, false, false}),
                         CaseName);
INSTANTIATE_TEST_SUITE_P(BothToolkits, ErrorTest,
                         testing::Values(WaitCase{"DesktopBefore", true, true, false},
                                         WaitCase{"PageBefore", false, true, false},
                                         WaitCase{"DesktopAfter", true, false, true},
                                         WaitCase{"PageAfter", false, false, true}),
                         CaseName);

}  // namespace
