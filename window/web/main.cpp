// The game as a web page: the game window built of the page's elements. The page's script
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

// The names page.css gives the designed fonts.
std::string FontLook(design::Font font) {
  const design::FontSpec spec = design::SpecOf(font);
  return std::string(spec.bold ? "bold" : "regular") + std::to_string(spec.pixelSize);
}

platform::web::dom::Rect PlaceOf(const design::Control& c) {
  return {c.left, c.top, c.width, c.height};
}

// Makes the designed window's controls as elements of the page.
class PageBuilder final : public pelmo::window::Builder {
 public:
  ui::Form& Form() override { return form_; }

  // The card faces are the pictures that can be clicked.
  ui::Image& AddImage(const design::Control& c, const std::string& picture,
                      const std::string& accessibleName) override {
    const bool card = c.picture == design::Picture::Face;
    return form_.Add<WebImage>(design::NameOf(c), PlaceOf(c), picture, accessibleName, card,
                               c.visible);
  }
  // The status line lies on the table itself; the other labels are yellow notes.
  ui::Label& AddLabel(const design::Control& c, bool statusLine) override {
    const std::string look = FontLook(c.font) + (statusLine ? "" : " note");
    return form_.Add<WebLabel>(design::NameOf(c), PlaceOf(c), std::string(c.text), look,
                               statusLine);
  }
  ui::Button& AddButton(const design::Control& c) override {
    return form_.Add<WebButton>(design::NameOf(c), PlaceOf(c), std::string(c.text),
                                FontLook(c.font), c.visible);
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
  platform::web::SetMainForm(builder.Page(), [] { game.FormCreate(); });
  return 0;
}
