// The picture show window on the desktop, in the colours and font of an ordinary window.
#include "flashpicform.h"

#include <QApplication>
#include <QFont>
#include <QPalette>

#include "drawing.h"

namespace flashpic {

namespace {

// The window's font, 11 pixels high.
QFont WindowFont() {
  QFont font(QStringLiteral("Liberation Sans"));
  font.setStyleHint(QFont::SansSerif);
  font.setPixelSize(11);
  return font;
}

}  // namespace

TForm1::TForm1() {
  SetCaption(Caption);
  SetBackground(QApplication::palette().color(QPalette::Button));
  SetFont(WindowFont());
  show_ = std::make_unique<PictureShow>(static_cast<Builder&>(*this));
  SetPlacement(OuterLeft, OuterTop, ClientWidth, ClientHeight);
}

TForm1::~TForm1() = default;

ui::Image& TForm1::AddImage(const Place& p) {
  Image1 = &Add<platform::TImage>(p.name, p.left, p.top, p.width, p.height);
  Image1->SetPicture(MakeDrawing());
  return *Image1;
}

ui::Button& TForm1::AddButton(const Place& p, const std::string& caption) {
  Button1 =
      &Add<platform::TButton>(p.name, p.left, p.top, p.width, p.height, caption, WindowFont());
  return *Button1;
}

// The wait blocks the one thread, so nothing could paint the picture during it: Repaint()
// paints it and hands it to the screen before the wait starts.
void TForm1::PaintNow(ui::Image& image) { dynamic_cast<platform::TImage&>(image).Repaint(); }

platform::Task TForm1::FormCreate() {
  show_->FormCreate();
  co_return;
}
platform::Task TForm1::Button1Click() { return show_->Button1Click(); }

}  // namespace flashpic
