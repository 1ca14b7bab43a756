// The yardstick of yardsticks: an empty Qt Widgets window, for the start-up and memory that any
// Qt program pays before it shows anything of its own.
#include <QApplication>
#include <QWidget>

#include "design.h"

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  QWidget window;
  window.setWindowTitle(QStringLiteral("EMPTY"));
  window.resize(design::ClientWidth, design::ClientHeight);
  window.move(design::OuterLeft, design::OuterTop);
  window.show();
  return QApplication::exec();
}
