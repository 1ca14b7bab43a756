// The yardstick of yardsticks: an empty Qt Widgets window, for the start-up and memory that any
// Qt program pays before it shows anything of its own.
#include <QApplication>
#include <QWidget>

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  QWidget window;
  window.setWindowTitle(QStringLiteral("EMPTY"));
  window.resize(1041, 522);
  window.move(191, 113);
  window.show();
  return QApplication::exec();
}
