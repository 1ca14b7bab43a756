// The picture show window: the picture is hidden until the button shows it for twenty seconds,
// during which the program reacts to nothing.
#include "Unit1.h"

#include "system.h"

namespace flashpic {

namespace {

constexpr unsigned ShowMilliseconds = 20000;

}  // namespace

PictureShow::PictureShow(Builder& builder)
    : Image1(builder.AddImage(Image1Place)),
      Button1(builder.AddButton(Button1Place, Button1Caption)),
      builder_(builder) {
  Button1.SetOnClick([this] { return Button1Click(); });
}

void PictureShow::FormCreate() { Image1.Hide(); }

platform::Task PictureShow::Button1Click() {
  Image1.Show();
  builder_.PaintNow(Image1);
  co_await platform::Sleep(ShowMilliseconds);
  Image1.Hide();
}

}  // namespace flashpic
