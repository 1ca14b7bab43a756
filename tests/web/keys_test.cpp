// The page's keyboard against the desktop's: the same buttons on both forms, the same keys and
// the same changes to the buttons, and after each step the same presses and the same focus.
#include <QApplication>
#include <QKeyEvent>
#include <QTest>
#include <QWidget>

#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "fakedom.h"
#include "keypress.h"
#include "qt/formwindow.h"
#include "web/form.h"

namespace {

using platform::web::WebButton;
using platform::web::WebForm;

// A key as pelmo-driver sends it to the desktop and as the page's script hands it over.
struct KeyCase {
  const char* name;
  Qt::Key qtKey;
  Qt::KeyboardModifiers modifiers;
  platform::web::Key web;
};

const KeyCase Keys[] = {
    {"Tab", Qt::Key_Tab, Qt::NoModifier, {"Tab"}},
    {"Shift+Tab", Qt::Key_Backtab, Qt::ShiftModifier, {"Tab", true}},
    {"Ctrl+Tab", Qt::Key_Tab, Qt::ControlModifier, {"Tab", false, true}},
    {"Space", Qt::Key_Space, Qt::NoModifier, {" "}},
    {"Return", Qt::Key_Return, Qt::NoModifier, {"Enter"}},
    {"Shift+Return", Qt::Key_Return, Qt::ShiftModifier, {"Enter", true}},
    {"Escape", Qt::Key_Escape, Qt::NoModifier, {"Escape"}},
    {"Shift+Escape", Qt::Key_Escape, Qt::ShiftModifier, {"Escape", true}},
    {"Ctrl+Escape", Qt::Key_Escape, Qt::ControlModifier, {"Escape", false, true}},
    {"Left", Qt::Key_Left, Qt::NoModifier, {"ArrowLeft"}},
    {"Right", Qt::Key_Right, Qt::NoModifier, {"ArrowRight"}},
    {"Home", Qt::Key_Home, Qt::NoModifier, {"Home"}},
    {"End", Qt::Key_End, Qt::NoModifier, {"End"}},
    {"Up", Qt::Key_Up, Qt::NoModifier, {"ArrowUp"}},
    {"Down", Qt::Key_Down, Qt::NoModifier, {"ArrowDown"}},
    {"Shift+Left", Qt::Key_Left, Qt::ShiftModifier, {"ArrowLeft", true}},
    {"Ctrl+Up", Qt::Key_Up, Qt::ControlModifier, {"ArrowUp", false, true}},
};

constexpr int ButtonCount = 5;
constexpr int CancelButton = 3;  // in the middle of the tab order, as the game's is

std::string ButtonName(int i) { return "Button" + std::to_string(i + 1); }

// A button's handler changes the buttons as the game's do: some hide or grey themselves,
// one brings the others back. Both forms run the same changes through their own controls.
void Handle(int i, const std::vector<ui::Button*>& buttons) {
  switch (i) {
    case 1:
      return buttons[1]->Hide();
    case 2:
      return buttons[2]->SetEnabled(false);
    case 4:
      buttons[1]->Show();
      return buttons[2]->SetEnabled(true);
  }
}

// One form of either kind, its buttons bound alike, and what they heard.
struct Side {
  std::vector<ui::Button*> buttons;
  std::vector<std::string> heard;

  void Bind(ui::Form& form) {
    for (int i = 0; i < ButtonCount; ++i) {
      buttons[i]->SetOnClick([this, i] {
        heard.push_back(ButtonName(i));
        Handle(i, buttons);
      });
    }
    form.SetCancelButton(buttons[CancelButton]);
    form.SetOnCursorKey(
        [this](ui::CursorKey key) { heard.push_back("cursor " + std::to_string(int(key))); });
  }
};

class KeysTest : public testing::Test {
 protected:
  KeysTest() {
    fakedom::Current() = {};
    for (int i = 0; i < ButtonCount; ++i) {
      const int left = 10 + 90 * i;
      desktop.buttons.push_back(
          &qtForm.Add<platform::TButton>(ButtonName(i), left, 10, 80, 25, ButtonName(i), QFont()));
      page.buttons.push_back(&webForm.Add<WebButton>(
          ButtonName(i), platform::web::dom::Rect{left, 10, 80, 25}, ButtonName(i), true));
    }
    desktop.Bind(qtForm);
    page.Bind(webForm);
    qtForm.SetPlacement(0, 0, 500, 60);
    qtForm.ShowAndFocus();
    webForm.ShowAndFocus();
    QApplication::processEvents();
  }

  // As pelmo-driver presses a key.
  void PressOnDesktop(const KeyCase& key) {
    driver::PressKey(qtForm.Widget(), key.qtKey, key.modifiers);
    QApplication::processEvents();
  }

  // A real mouse click on the desktop; on the page the press, then the click the script sends.
  void ClickWithMouse(int which) {
    QTest::mouseClick(&qtForm.FindControl(ButtonName(which))->Widget(), Qt::LeftButton);
    QApplication::processEvents();
    auto* button = static_cast<WebButton*>(page.buttons[which]);
    webForm.MousePress(button);
    button->Click();
    webForm.Refresh();
  }

  void Press(const KeyCase& key) {
    PressOnDesktop(key);
    webForm.KeyPress(key.web);
    webForm.Refresh();
  }

  static std::string NameOf(const ui::Control* control) {
    return control ? control->Name() : "none";
  }

  platform::TForm qtForm;
  WebForm webForm;
  Side desktop, page;
};

TEST_F(KeysTest, EveryKeyActsOnThePageAsOnTheDesktop) {
  for (const KeyCase& key : Keys) {
    SCOPED_TRACE(key.name);
    Press(key);
    EXPECT_EQ(page.heard, desktop.heard);
    EXPECT_EQ(NameOf(webForm.FocusedButton()), NameOf(qtForm.FocusedButton()));
  }
}

// Random keys among greyed and hidden buttons, the buttons changing under the focus.
TEST_F(KeysTest, RandomKeysAndButtonChangesKeepTheSameFocusAndPresses) {
  std::mt19937 random(15);
  std::string steps;
  for (int step = 0; step < 3000; ++step) {
    const int what = int(random() % 10), which = int(random() % ButtonCount);
    if (what == 0) {
      const bool enabled = !page.buttons[which]->Enabled();
      desktop.buttons[which]->SetEnabled(enabled);
      page.buttons[which]->SetEnabled(enabled);
      steps += (enabled ? " enable " : " grey ") + ButtonName(which);
    } else if (what == 1) {
      const bool visible = !page.buttons[which]->Visible();
      desktop.buttons[which]->SetVisible(visible);
      page.buttons[which]->SetVisible(visible);
      steps += (visible ? " show " : " hide ") + ButtonName(which);
    } else if (what == 2) {
      // A click takes the focus only where the button can be pressed; a hidden one gets none.
      if (page.buttons[which]->Visible()) ClickWithMouse(which);
      steps += " click " + ButtonName(which);
    } else {
      const KeyCase& key = Keys[random() % std::size(Keys)];
      Press(key);
      steps += std::string(" ") + key.name;
    }
    ASSERT_EQ(page.heard, desktop.heard) << "after" << steps;
    ASSERT_EQ(NameOf(webForm.FocusedButton()), NameOf(qtForm.FocusedButton())) << "after" << steps;
  }
}

// The frames: the focused button's only while the keyboard is in use and it shows; the
// marked control's while it shows. The page's focus goes where the reader's is.
TEST_F(KeysTest, FramesFollowTheKeyboardAndTheMarkedControl) {
  auto& frames = fakedom::Current().frames;
  webForm.Refresh();
  ASSERT_TRUE(frames["focus-frame"]) << "a new window shows where the focus is";
  EXPECT_EQ(frames["focus-frame"]->left, 10);
  webForm.MousePress(nullptr);
  webForm.Refresh();
  EXPECT_FALSE(frames["focus-frame"]) << "after a mouse press";
  Press(Keys[0]);  // Tab
  ASSERT_TRUE(frames["focus-frame"]);
  EXPECT_EQ(frames["focus-frame"]->left, 100);
  EXPECT_EQ(fakedom::Current().focused, "Button2");

  webForm.SetMarked(page.buttons[4]);
  webForm.SetAccessibleFocus(page.buttons[4]);
  webForm.Refresh();
  ASSERT_TRUE(frames["frame"]);
  EXPECT_EQ(frames["frame"]->left, 370);
  EXPECT_EQ(fakedom::Current().focused, "Button5") << "the reader's focus";
  page.buttons[4]->Hide();
  webForm.Refresh();
  EXPECT_FALSE(frames["frame"]) << "the marked control is hidden";
  EXPECT_EQ(fakedom::Current().focused, "Button2") << "back to the focused button";
}

// That a closed form takes no key is the shared form's (formcore_test.cpp); the page ends.
TEST_F(KeysTest, ClosingTheFormEndsThePage) {
  webForm.Close();
  EXPECT_TRUE(fakedom::Current().ended);
  EXPECT_TRUE(webForm.Closed());
}

}  // namespace

namespace {

// The page's key names as the rule's keys, and the browser's repeats of a held key.
TEST(PageKeysTest, EachKeyNameIsTheRulesKeyAndHeldKeysActOnce) {
  const std::pair<const char*, ui::Key> names[] = {
      {"Tab", ui::Key::Tab},        {" ", ui::Key::Space},        {"Enter", ui::Key::Enter},
      {"Escape", ui::Key::Escape},  {"ArrowLeft", ui::Key::Left}, {"ArrowRight", ui::Key::Right},
      {"Home", ui::Key::Home},      {"End", ui::Key::End},        {"ArrowUp", ui::Key::Up},
      {"ArrowDown", ui::Key::Down}, {"j", ui::Key::Letter},       {"N", ui::Key::Letter},
      {"F1", ui::Key::Other},       {"1", ui::Key::Other},        {"", ui::Key::Other},
  };
  for (const auto& [name, key] : names) EXPECT_EQ(platform::web::RuleKey(name), key) << name;

  fakedom::Current() = {};
  WebForm form;
  auto& button =
      form.Add<WebButton>("Button1", platform::web::dom::Rect{0, 0, 80, 25}, "one", true);
  for (const char* name : {"Button2", "Button3"}) {
    form.Add<WebButton>(name, platform::web::dom::Rect{90, 0, 80, 25}, name, true);
  }
  int presses = 0;
  std::vector<ui::CursorKey> cursor;
  button.SetOnClick([&] { ++presses; });
  form.SetOnCursorKey([&](ui::CursorKey key) { cursor.push_back(key); });
  form.ShowAndFocus();
  form.KeyPress({"Tab", true});
  form.Refresh();
  EXPECT_EQ(fakedom::Current().focused, "Button3") << "Shift+Tab back round the start";
  form.KeyPress({"Tab"});
  form.KeyPress({" "});
  form.KeyPress({" ", false, false, false, false, true});
  form.KeyPress({"Enter", false, false, false, false, true});
  EXPECT_EQ(presses, 1) << "a held Space or Enter";
  form.KeyPress({"ArrowUp", false, false, false, false, true});
  form.KeyPress({"ArrowLeft", false, false, false, false, true});
  EXPECT_EQ(cursor, std::vector<ui::CursorKey>{ui::CursorKey::Left}) << "only Left walks on";
}

// The modifiers held, as the page's script names them: each word alone, together in any
// order, and nothing for what is none of them.
TEST(PageKeysTest, TheModifiersComeByName) {
  struct Case {
    const char* names;
    bool shift, ctrl, alt, meta;
  };
  const Case cases[] = {
      {"", false, false, false, false},
      {"shift", true, false, false, false},
      {"ctrl", false, true, false, false},
      {"alt", false, false, true, false},
      {"meta", false, false, false, true},
      {"meta shift", true, false, false, true},
      {"shift ctrl alt meta", true, true, true, true},
      {"shiftctrl Shift al", false, false, false, false},
  };
  for (const Case& c : cases) {
    const ui::Modifiers held = platform::web::PageModifiers(c.names);
    EXPECT_EQ((std::array{held.shift, held.ctrl, held.alt, held.meta}),
              (std::array{c.shift, c.ctrl, c.alt, c.meta}))
        << '"' << c.names << '"';
  }
}

}  // namespace
