// Prints the game window as its design builds it, one JSON object a control in stacking order,
// with the names a screen reader gets: what the page's tests hold the page's elements against.
#include <iostream>
#include <memory>
#include <vector>

#include "fake_window.h"
#include "json.h"

#include "design.h"
#include "gamewindow.h"

namespace {

using pelmo_test::FakeButton;
using pelmo_test::FakeImage;
using pelmo_test::FakeLabel;

struct Entry {
  const design::Control* control;
  std::string accessibleName;
  bool statusLine = false;
};

// Records what the window asks of a toolkit; its controls are the plain fakes.
class RecordingBuilder final : public pelmo::window::Builder {
 public:
  ui::Form& Form() override { return form_; }
  ui::Image& AddImage(const design::Control& c, const std::string& /*picture*/,
                      const std::string& accessibleName) override {
    entries.push_back({&c, accessibleName});
    return Keep<FakeImage>(c);
  }
  ui::Label& AddLabel(const design::Control& c, bool statusLine) override {
    entries.push_back({&c, {}, statusLine});
    return Keep<FakeLabel>(c);
  }
  ui::Button& AddButton(const design::Control& c) override {
    entries.push_back({&c, {}});
    return Keep<FakeButton>(c);
  }

  std::vector<Entry> entries;

 private:
  template <class Fake>
  Fake& Keep(const design::Control& c) {
    auto fake = std::make_unique<Fake>();
    fake->name = design::NameOf(c);
    Fake& kept = *fake;
    controls_.push_back(std::move(fake));
    return kept;
  }

  pelmo_test::FakeForm form_;
  std::vector<std::unique_ptr<ui::Control>> controls_;
};

void Print(const Entry& entry) {
  const design::Control& c = *entry.control;
  static const char* const kinds[] = {"image", "label", "button"};
  std::cout << "{\"name\":" << driver::JsonString(design::NameOf(c)) << ",\"kind\":\""
            << kinds[static_cast<int>(c.kind)] << "\",\"left\":" << c.left << ",\"top\":" << c.top
            << ",\"width\":" << c.width << ",\"height\":" << c.height
            << ",\"text\":" << driver::JsonString(c.text)
            << ",\"visible\":" << (c.visible ? "true" : "false")
            << ",\"picture\":" << driver::JsonString(design::PictureName(c))
            << ",\"accessibleName\":" << driver::JsonString(entry.accessibleName)
            << ",\"statusLine\":" << (entry.statusLine ? "true" : "false") << "}\n";
}

}  // namespace

int main() {
  RecordingBuilder builder;
  pelmo::window::GameWindow window(builder);
  for (const Entry& entry : builder.entries) Print(entry);
  return 0;
}
