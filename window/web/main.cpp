// The game as a web page: the game window bound to the page's elements. The page's script
// fetches the card files before this runs and starts the game when it is ready.
#include "application.h"
#include "boxes.h"
#include "form.h"
#include "gamewindow.h"

namespace {

using platform::web::WebButton;
using platform::web::WebForm;
using platform::web::WebImage;
using platform::web::WebLabel;

platform::web::dom::Rect PlaceOf(const design::Control& c) {
  return {c.left, c.top, c.width, c.height};
}

// Binds the designed window's controls to the page's elements, which its markup holds.
class PageBuilder final : public pelmo::window::Builder {
 public:
  ui::Form& Form() override { return form_; }

  ui::Image& AddImage(const design::Control& c, const std::string& /*picture*/,
                      const std::string& /*accessibleName*/) override {
    return form_.Add<WebImage>(design::NameOf(c), PlaceOf(c), c.visible);
  }
  ui::Label& AddLabel(const design::Control& c, bool /*statusLine*/) override {
    return form_.Add<WebLabel>(design::NameOf(c), PlaceOf(c), std::string(c.text), c.visible);
  }
  ui::Button& AddButton(const design::Control& c) override {
    return form_.Add<WebButton>(design::NameOf(c), PlaceOf(c), std::string(c.text), c.visible);
  }

  WebForm& Page() { return form_; }

 private:
  WebForm form_;
};

}  // namespace

// The window lives as long as the page: main returns, the page's events go on.
int main() {
  platform::web::SetApplicationTitle("d_pelmo");
  platform::web::InstallBoxes();
  static PageBuilder builder;
  static pelmo::window::GameWindow game(builder);
  platform::web::SetMainForm(builder.Page(), [] { return game.FormCreate(); });
  return 0;
}
