// What both toolkits' forms share, on plain controls: the order in which a key or a press reaches
// the toolkit and the window's handlers, the closed form, and the sentences a reader has not yet
// said. Each toolkit's tests check its own translation (tests/web, tests/platform, tests/window).
#include "formcore.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "plain_controls.h"

namespace {

using pelmo_test::PlainButton;
using pelmo_test::PlainControl;
using ui::Key;
using ui::Modifiers;

// Two buttons, the second the cancel button; what the toolkit and the handlers heard, in order.
class PlainForm final : public ui::FormCore<PlainControl, PlainButton> {
 public:
  PlainForm() {
    for (const char* name : {"Button1", "Button2"}) {
      auto& button = Adopt(std::make_unique<PlainButton>());
      button.name = name;
      button.onClick = [this, name] { heard.push_back(name); };
    }
    SetCancelButton(static_cast<PlainButton*>(FindControl("Button2")));
    SetOnCursorKey([this](ui::CursorKey) { heard.push_back("cursor"); });
    SetOnMousePress([this] { heard.push_back("press"); });
  }
  using FormCore::KeyPress;
  void ShowAndFocus() override { keyboard_.FocusFirstButton(); }
  void Announce(const std::string&) override {}

  std::vector<std::string> heard;

 private:
  void End() override { heard.push_back("end"); }
  bool WindowActive() const override { return true; }
  void FocusMoved(ui::FocusMove how) override {
    const char* const names[] = {"forward", "backward", "mouse"};
    heard.push_back(std::string("focus ") + names[static_cast<int>(how)]);
  }
  void FramesChanged() override { heard.push_back("frames"); }
};

constexpr Modifiers None{}, Shift{true};

// The toolkit moves its focus before a handler runs: on the desktop the reader hears of the
// button before the window's handler takes the card's focus away.
TEST(FormCoreTest, AKeyOrAPressReachesTheToolkitBeforeTheHandlers) {
  struct Step {
    const char* name;
    std::function<bool(PlainForm&)> act;  // whether the window took it
    bool taken;
    std::vector<std::string> heard;
  };
  const auto key = [](Key k, Modifiers m) {
    return [=](PlainForm& f) { return f.KeyPress(k, m); };
  };
  const auto press = [](const char* name) {
    return [=](PlainForm& f) {
      f.MousePress(name ? f.FindControl(name) : nullptr);
      return true;
    };
  };
  const Step steps[] = {
      {"Tab", key(Key::Tab, None), true, {"frames", "focus forward"}},
      {"Shift+Tab", key(Key::Tab, Shift), true, {"frames", "focus backward"}},
      {"Left", key(Key::Left, None), true, {"frames", "cursor"}},
      {"Space", key(Key::Space, None), true, {"frames", "Button1"}},
      {"Escape", key(Key::Escape, None), true, {"frames", "Button2"}},
      {"a letter", key(Key::Letter, None), false, {"frames"}},
      {"a press on Button2", press("Button2"), true, {"focus mouse", "frames", "press"}},
      {"a press on the focused button", press("Button2"), true, {"frames", "press"}},
      {"a press beside the buttons", press(nullptr), true, {"frames", "press"}},
  };
  PlainForm form;
  form.ShowAndFocus();
  for (const Step& step : steps) {
    form.heard.clear();
    EXPECT_EQ(step.act(form), step.taken) << step.name;
    EXPECT_EQ(form.heard, step.heard) << step.name;
  }
}

TEST(FormCoreTest, AClosedFormEndsOnceAndTakesNoKeyOrPress) {
  PlainForm form;
  form.ShowAndFocus();
  form.Close();
  form.Close();
  EXPECT_TRUE(form.Closed());
  EXPECT_EQ(form.heard, std::vector<std::string>{"end"});
  for (Key key : {Key::Tab, Key::Space, Key::Enter, Key::Escape, Key::Left, Key::Down}) {
    EXPECT_TRUE(form.KeyPress(key, None)) << "a closed window's key is nobody's";
  }
  form.MousePress(form.FindControl("Button2"));
  EXPECT_EQ(form.heard, std::vector<std::string>{"end"});
  EXPECT_EQ(form.FocusedButton()->Name(), "Button1");
}

TEST(SentenceQueueTest, KeepsTheNewestAndHandsBackEachThatDropsOut) {
  ui::SentenceQueue<int> queue;
  std::vector<int> dropped;
  for (int i = 0; i < 40; ++i) {
    if (const auto oldest = queue.Push(i)) dropped.push_back(*oldest);
  }
  ASSERT_EQ(queue.Queued().size(), ui::Form::MaxQueuedSentences);
  EXPECT_EQ(queue.Queued().front(), 40 - int(ui::Form::MaxQueuedSentences));
  EXPECT_EQ(queue.Queued().back(), 39);
  ASSERT_EQ(dropped.size(), 40 - ui::Form::MaxQueuedSentences);
  for (std::size_t i = 0; i < dropped.size(); ++i) EXPECT_EQ(dropped[i], int(i)) << i;
}

}  // namespace
