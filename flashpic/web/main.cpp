// flashpic as a web page: the picture show's window bound to the page's elements. Its wait is a
// timer of the page, which drops clicks, keys and taps until the handler has finished.
#include "Unit1.h"
#include "application.h"
#include "boxes.h"
#include "form.h"

namespace {

using platform::web::WebButton;
using platform::web::WebForm;
using platform::web::WebImage;

platform::web::dom::Rect PlaceOf(const flashpic::Place& p) {
  return {p.left, p.top, p.width, p.height};
}

class PageBuilder final : public flashpic::Builder {
 public:
  WebForm& Page() { return form_; }

  ui::Image& AddImage(const flashpic::Place& p) override {
    return form_.Add<WebImage>(p.name, PlaceOf(p), true);
  }
  ui::Button& AddButton(const flashpic::Place& p, const std::string& caption) override {
    return form_.Add<WebButton>(p.name, PlaceOf(p), caption, true);
  }
  // The browser paints as soon as the handler pauses.
  void PaintNow(ui::Image&) override {}

 private:
  WebForm form_;
};

}  // namespace

// The window lives as long as the page: main returns, the page's events go on.
int main() {
  platform::web::SetApplicationTitle("flashpic");
  platform::web::InstallBoxes();
  static PageBuilder builder;
  static flashpic::PictureShow show(builder);
  platform::web::SetMainForm(builder.Page(), []() -> platform::Task {
    show.FormCreate();
    co_return;
  });
  return 0;
}
