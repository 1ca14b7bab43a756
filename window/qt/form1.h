// The game window, Form1, on the desktop: the game window's Qt controls, each also by its
// designed name.
#pragma once

#include <memory>

#include "formwindow.h"
#include "gamewindow.h"

namespace pelmo::window {

// Joins the desktop form and the game: the class is the TForm that receives the events and,
// privately, the Builder whose overrides supply the controls. As that base is private, outside
// code cannot treat the form as a Builder. The GameWindow is held by pointer, so the form can
// exist before it does.
class TForm1 final : public platform::TForm, private Builder {
 public:
  TForm1();
  ~TForm1() override;

  // One reference per control, in the designer's order.
  platform::TImage *Image1, *Image2, *Image3, *Image4, *Image5, *Image6, *Image7, *Image8;
  platform::TImage *Image9, *Image10, *Image11, *Image12, *Image13, *Image14, *Image15, *Image16;
  platform::TImage *Image17, *Image18, *Image19, *Image20, *Image21, *Image22, *Image23, *Image24;
  platform::TImage *Image25, *Image26, *Image27, *Image28, *Image29, *Image30, *Image31, *Image32;
  platform::TButton *Button1, *Button2, *Button3, *Button5, *Button6, *Button7;
  platform::TLabel *Label1, *Label2;
  platform::TImage *Image33, *Image34, *Image35, *Image36, *Image37;
  platform::TButton* Button4;
  platform::TLabel* Label3;
  platform::TImage *Image38, *Image39, *Image40, *Image41, *Image42, *Image43, *Image44, *Image45;
  platform::TImage *Image46, *Image47, *Image48, *Image49, *Image50, *Image51, *Image52, *Image53;
  platform::TImage *Image54, *Image55, *Image56, *Image57, *Image58, *Image59, *Image60, *Image61;
  platform::TImage *Image62, *Image63, *Image64, *Image65, *Image66, *Image67, *Image68, *Image69;
  platform::TImage *Image70, *Image71, *Image72;

  // The designed form's handlers, by the design's names, each handing on to the game's. They
  // are not what the clicks are bound to: GameWindow binds the clicks once for both toolkits
  // (the page has no TForm1) to the same routines, so that no click is bound twice.
  platform::Task FormCreate() override;
  void Button1Click();
  // Image1Click ... Image32Click, all alike.
  void ImageClick(int cardNo);
  void Button2Click();
  platform::Task Button5Click();
  platform::Task Button6Click();
  platform::Task Button7Click();
  platform::Task Button3Click();
  void Button4Click();

  // Image1 ... Image72 by number.
  platform::TImage* ImageNo(int number) const;
  // Dereferences game_ unchecked, so call it only while the game window exists; the reference must
  // not be used after that window is gone.
  const CardCursor& Cursor() const { return game_->Cursor(); }

 private:
  // The form itself serves as the builder's form, so no second object needs to be kept in step.
  ui::Form& Form() override { return *this; }
  ui::Image& AddImage(const design::Control& control, const std::string& picture,
                      const std::string& accessibleName) override;
  ui::Label& AddLabel(const design::Control& control, bool statusLine) override;
  ui::Button& AddButton(const design::Control& control) override;

  // Members are destroyed before base classes, so this goes while the TForm and Builder parts
  // still exist.
  std::unique_ptr<GameWindow> game_;
};

// Being inline, this is one pointer shared by every file that includes the header.
inline TForm1* Form1 = nullptr;

}  // namespace pelmo::window
