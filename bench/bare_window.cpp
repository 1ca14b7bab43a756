// bare_window: the yardstick for d_pelmo's start-up. The same window, the same controls at the
// same places, but only stock Qt widgets: no picture drawing, no compiled-in fonts, no scroll
// area, no game. What d_pelmo costs beyond this is what its own code costs.
#include <QApplication>
#include <QFont>
#include <QLabel>
#include <QPalette>
#include <QPushButton>
#include <QWidget>

#include "design.h"

namespace {

// The installed Liberation Sans, asked for by name as any program would.
QFont FontFor(design::Font font) {
  const design::FontSpec spec = design::SpecOf(font);
  QFont result(QStringLiteral("Liberation Sans"));
  result.setPixelSize(spec.pixelSize);
  result.setBold(spec.bold);
  return result;
}

void SetBackground(QWidget& widget, platform::Rgb colour) {
  QPalette palette = widget.palette();
  palette.setColor(QPalette::Window, QColor(colour.red, colour.green, colour.blue));
  widget.setPalette(palette);
  widget.setAutoFillBackground(true);
}

}  // namespace

int main(int argc, char** argv) {
  QApplication application(argc, argv);

  QWidget window;
  window.setWindowTitle(QStringLiteral("BARE"));
  SetBackground(window, design::Ground);

  for (const design::Control& c : design::Controls) {
    QWidget* control = nullptr;
    switch (c.kind) {
      case design::Kind::Image:
        // An empty widget: it holds the place and nothing is drawn into it.
        control = new QWidget(&window);
        break;
      case design::Kind::Label: {
        auto* label = new QLabel(QString::fromLatin1(c.text), &window);
        if (c.number != 3) SetBackground(*label, design::NoteGround);
        control = label;
        break;
      }
      case design::Kind::Button: {
        auto* button = new QPushButton(QString::fromLatin1(c.text), &window);
        button->setAutoDefault(false);
        control = button;
        break;
      }
    }
    control->setFont(FontFor(c.font));
    control->setGeometry(c.left, c.top, c.width, c.height);
    control->setVisible(c.visible);
  }

  window.resize(design::ClientWidth, design::ClientHeight);
  window.move(design::OuterLeft, design::OuterTop);
  window.show();
  return application.exec();
}
