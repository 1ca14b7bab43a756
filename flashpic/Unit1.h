// The picture show window, Form1: one hidden picture and the button that shows it.
#pragma once

#include "controls.h"

namespace flashpic {

class TForm1 final : public platform::TForm {
 public:
  TForm1();

  platform::TImage* Image1;
  platform::TButton* Button1;

  void FormCreate() override;
  void Button1Click();
};

inline TForm1* Form1 = nullptr;

}  // namespace flashpic
