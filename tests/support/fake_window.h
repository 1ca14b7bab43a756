// A Qt-free stand-in for the game window: every control of the design as plain fields, bound to
// the game's set of controls, starting as the real window starts. For engine tests.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "controlset.h"
#include "design.h"
#include "ui.h"

namespace pelmo_test {

// Stores what the game writes to its controls and lets a test read or change the same values as
// plain fields. The window makes one fake for each design entry, owns it, and puts its address in
// the global pelmo::Controls, through which engine code reaches it. Setters only store, so
// changing a field directly has the same effect. As that set is global, only one window can be
// bound at a time.
class FakeControl : public virtual ui::Control {
 public:
  const std::string& Name() const override { return name; }
  int Left() const override { return left; }
  int Top() const override { return top; }
  void SetLeft(int value) override { left = value; }
  void SetTop(int value) override { top = value; }
  bool Visible() const override { return visible; }
  void SetVisible(bool value) override { visible = value; }
  void SetClickHandler(ui::ClickHandler handler) override { onClick = std::move(handler); }
  // Finish runs the handler's task; without a handler the click does nothing. Visibility is not
  // checked here.
  void Click() override {
    if (onClick) platform::Finish(onClick());
  }

  std::string name;
  int left = 0, top = 0;
  bool visible = true;
  ui::ClickHandler onClick;
};

// Virtual inheritance gives both bases one shared ui::Control, so FakeControl's overrides also
// serve the image interface.
class FakeImage final : public FakeControl, public ui::Image {};

class FakeLabel final : public FakeControl, public ui::Label {
 public:
  const std::string& Caption() const override { return caption; }
  void SetCaption(const std::string& value) override { caption = value; }
  std::string caption;
};

class FakeButton final : public FakeControl, public ui::Button {
 public:
  bool Enabled() const override { return enabled; }
  void SetEnabled(bool value) override { enabled = value; }
  std::string Caption() const override { return caption; }
  // A disabled or hidden button swallows the click, so its handler does not run.
  void Click() override {
    if (enabled && visible) FakeControl::Click();
  }
  bool enabled = true;
  std::string caption;
};

class FakeForm final : public ui::Form {
 public:
  void ShowAndFocus() override { shown = true; }
  void Close() override { closed = true; }
  bool Closed() const override { return closed; }
  void SetCancelButton(ui::Button* /*button*/) override {}
  // The handlers given here and below are dropped, so this form never calls them.
  void SetOnCursorKey(std::function<void(ui::CursorKey)> /*handler*/) override {}
  void SetOnMousePress(ui::Handler /*handler*/) override {}
  void SetOnHandled(ui::Handler /*handler*/) override {}
  void SetMarked(const ui::Control* /*control*/) override {}
  void Announce(const std::string& /*text*/) override {}
  void SetAccessibleFocus(const ui::Control* control) override { accessibleFocus = control; }
  const ui::Control* AccessibleFocus() const override { return accessibleFocus; }
  bool shown = false, closed = false;
  const ui::Control* accessibleFocus = nullptr;
};

// Builds every control of the design and binds it to pelmo::Controls; unbinds when it goes.
class FakeWindow {
 public:
  // Clearing first leaves no pointer from an earlier binding in a place the design does not fill.
  FakeWindow() {
    pelmo::Controls = pelmo::GameControls{};
    pelmo::Controls.Form = &form;
    for (const design::Control& c : design::Controls) Add(c);
  }
  FakeWindow(const FakeWindow&) = delete;
  FakeWindow& operator=(const FakeWindow&) = delete;
  // This body runs before the members are destroyed, so the set is emptied while the fakes still
  // exist.
  ~FakeWindow() { pelmo::Controls = pelmo::GameControls{}; }

  // The number must be one the design uses: an unfilled slot holds null, and the index is not
  // checked.
  FakeImage& Image(int number) { return *images[number]; }
  FakeLabel& Label(int number) { return *labels[number]; }
  FakeButton& Button(int number) { return *buttons[number]; }

  FakeForm form;
  // One extra slot lets a control's number be its index: card 1 is images[1].
  std::vector<std::unique_ptr<FakeImage>> images{pelmo::PictureCount + 1};
  std::vector<std::unique_ptr<FakeLabel>> labels{pelmo::LabelCount + 1};
  std::vector<std::unique_ptr<FakeButton>> buttons{pelmo::ButtonCount + 1};

 private:
  template <class Fake>
  static Fake& Placed(std::unique_ptr<Fake>& slot, const design::Control& c) {
    slot = std::make_unique<Fake>();
    slot->name = design::NameOf(c);
    slot->left = c.left;
    slot->top = c.top;
    slot->visible = c.visible;
    return *slot;
  }
  void Add(const design::Control& c) {
    switch (c.kind) {
      case design::Kind::Image:
        pelmo::Controls.Images[c.number] = &Placed(images[c.number], c);
        break;
      case design::Kind::Label:
        // Placed must come first: it fills the slot whose address the next line binds.
        Placed(labels[c.number], c).caption = std::string(c.text);
        pelmo::Controls.Labels[c.number] = labels[c.number].get();
        break;
      case design::Kind::Button:
        Placed(buttons[c.number], c).caption = std::string(c.text);
        pelmo::Controls.Buttons[c.number] = buttons[c.number].get();
        break;
    }
  }
};

}  // namespace pelmo_test
