// Writes a program's icon as PNG files, one for each size a desktop's icon theme holds:
// OUTPUT-FOLDER/16.png ... OUTPUT-FOLDER/256.png. Usage: icon-export pelmo|flashpic OUTPUT-FOLDER
#include <QDir>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QString>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>

#include "drawing.h"
#include "pictures.h"

// Picks one of two paint functions by name and runs it afresh at each size, so the small icons are
// drawn at their own size and not scaled down from a large image. The first failed save ends the
// run with status 1.
int main(int argc, char** argv) {
  // Set before the application object, which reads it; the 0 keeps a platform the caller has
  // already chosen.
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  QGuiApplication application(argc, argv);
  const bool game = argc == 3 && std::strcmp(argv[1], "pelmo") == 0;
  const bool show = argc == 3 && std::strcmp(argv[1], "flashpic") == 0;
  if (!game && !show) {
    std::fprintf(stderr, "usage: icon-export pelmo|flashpic OUTPUT-FOLDER\n");
    return 2;
  }
  const std::function<void(QPainter&, int)> paint =
      game ? pictures::PaintGameIcon : flashpic::PaintIcon;
  const QString folder = QString::fromLocal8Bit(argv[2]);
  QDir().mkpath(folder);
  for (int size : {16, 24, 32, 48, 64, 128, 256}) {
    QImage icon(size, size, QImage::Format_ARGB32_Premultiplied);
    // A new QImage holds uninitialised pixels.
    icon.fill(Qt::transparent);
    QPainter painter(&icon);
    paint(painter, size);
    painter.end();
    const QString file = folder + QStringLiteral("/%1.png").arg(size);
    if (!icon.save(file)) {
      std::fprintf(stderr, "icon-export: cannot write %s\n", qPrintable(file));
      return 1;
    }
  }
  return 0;
}
