// The picture show window: one picture, hidden, and the button that shows it for twenty seconds.
#include "Unit1.h"

#include <QApplication>
#include <QFont>
#include <QPalette>

#include "drawing.h"

#include "system.h"

namespace flashpic {

namespace {

// Client-area pixels; the outer frame of 870 x 500 less an ordinary sizeable frame.
constexpr int OuterLeft = 192;
constexpr int OuterTop = 114;
constexpr int ClientWidth = 862;
constexpr int ClientHeight = 466;

constexpr unsigned ShowMilliseconds = 20000;

// The window's font, 11 pixels high.
QFont WindowFont() {
  QFont font(QStringLiteral("Liberation Sans"));
  font.setStyleHint(QFont::SansSerif);
  font.setPixelSize(11);
  return font;
}

}  // namespace

TForm1::TForm1() {
  SetCaption("Form1");
  SetBackground(QApplication::palette().color(QPalette::Button));
  SetFont(WindowFont());
  Image1 = &Add<platform::TImage>("Image1", 248, 56, 537, 257);
  Image1->SetPicture(MakeDrawing());
  Button1 = &Add<platform::TButton>("Button1", 336, 376, 75, 25, "Button1", WindowFont());
  Button1->SetOnClick([this] { Button1Click(); });
  SetPlacement(OuterLeft, OuterTop, ClientWidth, ClientHeight);
}

void TForm1::FormCreate() { Image1->Hide(); }

// The wait blocks the one thread, so nothing could paint the picture during it: Repaint()
// paints it and hands it to the screen before the wait starts.
void TForm1::Button1Click() {
  Image1->Show();
  Image1->Repaint();
  platform::Sleep(ShowMilliseconds);
  Image1->Hide();
}

}  // namespace flashpic
