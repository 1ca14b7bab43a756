// The game window on the desktop: Qt controls made as the game window builds itself.
#include "form1.h"

#include <memory>

#include "design.h"
#include "designpictures.h"
#include "fonts.h"

#include "application.h"
#include "colour.h"
#include "picture.h"

#include "controlset.h"
#include "gamestate.h"

namespace pelmo::window {

namespace {

using platform::TPicture;
using PicturePtr = std::shared_ptr<const TPicture>;

// Hands over the size and the painting code without calling it. The pointer is shared and const,
// so several controls can hold one picture and none can alter it.
PicturePtr MakePicture(const DesignPicture& picture) {
  return std::make_shared<const TPicture>(picture.width, picture.height, picture.paint);
}

// The picture of a picture control. Pictures are drawn when first shown; the card back is
// one picture for all 33 controls that show it.
PicturePtr PictureFor(const design::Control& control) {
  // Without this a control that shows nothing would get a picture of width 0 with an empty paint
  // function.
  if (control.picture == design::Picture::None) return nullptr;
  if (control.picture == design::Picture::Back) {
    // Built from whichever back control comes first and kept until the program ends. Later
    // controls can reuse it because PictureOf ignores the number for a back.
    static const PicturePtr back = MakePicture(PictureOf(control));
    return back;
  }
  return MakePicture(PictureOf(control));
}

// The references of TForm1, by designed number; slot 0 unused.
constexpr platform::TImage* TForm1::*ImageMembers[] = {
    nullptr,          &TForm1::Image1,  &TForm1::Image2,  &TForm1::Image3,  &TForm1::Image4,
    &TForm1::Image5,  &TForm1::Image6,  &TForm1::Image7,  &TForm1::Image8,  &TForm1::Image9,
    &TForm1::Image10, &TForm1::Image11, &TForm1::Image12, &TForm1::Image13, &TForm1::Image14,
    &TForm1::Image15, &TForm1::Image16, &TForm1::Image17, &TForm1::Image18, &TForm1::Image19,
    &TForm1::Image20, &TForm1::Image21, &TForm1::Image22, &TForm1::Image23, &TForm1::Image24,
    &TForm1::Image25, &TForm1::Image26, &TForm1::Image27, &TForm1::Image28, &TForm1::Image29,
    &TForm1::Image30, &TForm1::Image31, &TForm1::Image32, &TForm1::Image33, &TForm1::Image34,
    &TForm1::Image35, &TForm1::Image36, &TForm1::Image37, &TForm1::Image38, &TForm1::Image39,
    &TForm1::Image40, &TForm1::Image41, &TForm1::Image42, &TForm1::Image43, &TForm1::Image44,
    &TForm1::Image45, &TForm1::Image46, &TForm1::Image47, &TForm1::Image48, &TForm1::Image49,
    &TForm1::Image50, &TForm1::Image51, &TForm1::Image52, &TForm1::Image53, &TForm1::Image54,
    &TForm1::Image55, &TForm1::Image56, &TForm1::Image57, &TForm1::Image58, &TForm1::Image59,
    &TForm1::Image60, &TForm1::Image61, &TForm1::Image62, &TForm1::Image63, &TForm1::Image64,
    &TForm1::Image65, &TForm1::Image66, &TForm1::Image67, &TForm1::Image68, &TForm1::Image69,
    &TForm1::Image70, &TForm1::Image71, &TForm1::Image72};

constexpr platform::TLabel* TForm1::*LabelMembers[] = {nullptr, &TForm1::Label1, &TForm1::Label2,
                                                       &TForm1::Label3};
// Ordered by designed number, not by stacking order: the design creates Button4 last, yet it
// belongs in slot 4.
constexpr platform::TButton* TForm1::*ButtonMembers[] = {
    nullptr,          &TForm1::Button1, &TForm1::Button2, &TForm1::Button3,
    &TForm1::Button4, &TForm1::Button5, &TForm1::Button6, &TForm1::Button7};
// The extra entry is the unused slot 0. These checks catch a wrong length at compile time, but not
// entries in the wrong order.
static_assert(std::size(ImageMembers) == PictureCount + 1);
static_assert(std::size(LabelMembers) == LabelCount + 1);
static_assert(std::size(ButtonMembers) == ButtonCount + 1);

}  // namespace

TForm1::TForm1() {
  // Loading the font configuration is the largest step the first sight of the window can do
  // without: the faces are registered once it shows.
  platform::DeferUntilText(fonts::RegisterEmbeddedFonts);
  SetCaption(std::string(design::Caption));
  SetBackground(platform::ToQColor(design::Ground));
  // GameWindow's constructor calls back into AddImage, AddLabel and AddButton on this form, so the
  // controls exist once this line is done. game_ is not yet set during those calls, so they must
  // not use it.
  game_ = std::make_unique<GameWindow>(static_cast<Builder&>(*this));
  SetPlacement(design::OuterLeft, design::OuterTop, design::ClientWidth, design::ClientHeight);
}

// Destroying game_ runs GameWindow's destructor, which resets the shared Window if it still refers
// to this form.
TForm1::~TForm1() = default;

// The picture name goes unused because PictureFor paints straight from the design.
// GameWindow::Build keeps the returned reference's address, so the control must outlive its use
// there.
ui::Image& TForm1::AddImage(const design::Control& c, const std::string& /*picture*/,
                            const std::string& accessibleName) {
  auto& image = Add<platform::TImage>(design::NameOf(c), c.left, c.top, c.width, c.height);
  image.SetPicture(PictureFor(c));
  image.SetAccessibleName(accessibleName);
  // The design marks every picture control as not visible, so all of them start hidden.
  image.SetVisible(c.visible);
  // Fills the numbered member that ImageNo later reads; control number 7 sets Image7.
  this->*ImageMembers[c.number] = &image;
  return image;
}

// Visibility is not set here, as the design leaves all three labels at the default, visible.
ui::Label& TForm1::AddLabel(const design::Control& c, bool statusLine) {
  // The status line lies on the table itself, not in a yellow box.
  auto& label = Add<platform::TLabel>(
      design::NameOf(c), c.left, c.top, c.width, c.height, std::string(c.text),
      fonts::FontFor(c.font), platform::ToQColor(statusLine ? design::Ground : design::NoteGround));
  if (statusLine) label.SetStatusLine();
  this->*LabelMembers[c.number] = &label;
  return label;
}

ui::Button& TForm1::AddButton(const design::Control& c) {
  auto& button = Add<platform::TButton>(design::NameOf(c), c.left, c.top, c.width, c.height,
                                        std::string(c.text), fonts::FontFor(c.font));
  // Only Button4 is designed hidden. Button2 and Button6 share one place, so Button6, made later,
  // covers Button2 while both are visible.
  button.SetVisible(c.visible);
  this->*ButtonMembers[c.number] = &button;
  return button;
}

// The number must be 1 to PictureCount: slot 0 is a null member pointer and the range is not
// checked.
platform::TImage* TForm1::ImageNo(int number) const { return this->*ImageMembers[number]; }

// This and the handlers below only forward to game_. The controls' own clicks do not pass through
// them, since GameWindow binds those to itself. Where a task is returned, the work may still be
// waiting for an answer.
platform::Task TForm1::FormCreate() { return game_->FormCreate(); }
void TForm1::Button1Click() { game_->Button1Click(); }
void TForm1::ImageClick(int cardNo) { game_->ImageClick(cardNo); }
void TForm1::Button2Click() { game_->Button2Click(); }
platform::Task TForm1::Button5Click() { return game_->Button5Click(); }
platform::Task TForm1::Button6Click() { return game_->Button6Click(); }
platform::Task TForm1::Button7Click() { return game_->Button7Click(); }
platform::Task TForm1::Button3Click() { return game_->Button3Click(); }
void TForm1::Button4Click() { game_->Button4Click(); }

}  // namespace pelmo::window
