// The picture show window, Form1, on the desktop: Qt controls made as the picture show builds
// itself.
#pragma once

#include <memory>
#include <string>

#include "Unit1.h"
#include "formwindow.h"

namespace flashpic {

class TForm1 final : public platform::TForm, private Builder {
 public:
  TForm1();
  ~TForm1() override;

  platform::TImage* Image1 = nullptr;
  platform::TButton* Button1 = nullptr;

  // The designed form's handlers, handing on to the picture show's. The click is bound once for
  // both toolkits, by PictureShow, to the same routine, so that it is not bound twice.
  platform::Task FormCreate() override;
  platform::Task Button1Click();

 private:
  ui::Image& AddImage(const Place& place) override;
  ui::Button& AddButton(const Place& place, const std::string& caption) override;
  void PaintNow(ui::Image& image) override;

  std::unique_ptr<PictureShow> show_;
};

inline TForm1* Form1 = nullptr;

}  // namespace flashpic
