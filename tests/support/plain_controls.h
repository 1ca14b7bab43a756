// Controls that are only their fields, for the toolkit-free tests of platform/.
#pragma once

#include <functional>
#include <string>

#include "ui.h"

namespace pelmo_test {

// Keeps only a name, visibility and a click callback that the test assigns to onClick directly;
// positions read as 0, and moves and handlers set through the interface are dropped.
class PlainControl : public virtual ui::Control {
 public:
  const std::string& Name() const override { return name; }
  int Left() const override { return 0; }
  int Top() const override { return 0; }
  void SetLeft(int) override {}
  void SetTop(int) override {}
  bool Visible() const override { return visible; }
  void SetVisible(bool value) override { visible = value; }
  void SetClickHandler(ui::ClickHandler) override {}
  void Click() override {
    // Neither enabled nor visible is consulted, so a disabled PlainButton still calls onClick; an
    // empty callback does nothing.
    if (onClick) onClick();
  }
  std::string name;
  bool visible = true;
  std::function<void()> onClick;
};

class PlainImage final : public PlainControl, public ui::Image {};

class PlainButton final : public PlainControl, public ui::Button {
 public:
  bool Enabled() const override { return enabled; }
  void SetEnabled(bool value) override { enabled = value; }
  // The name doubles as the caption.
  std::string Caption() const override { return name; }
  bool enabled = true;
};

}  // namespace pelmo_test
