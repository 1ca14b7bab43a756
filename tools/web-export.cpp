// Writes what the page shows of the pictures, drawn by the same code as the desktop's: every
// distinct picture of the game window as SITE-FOLDER/pictures/NAME.svg (NAME as the design
// names it) and flashpic's drawing as pictures/drawing.svg, each cut to the part its control
// shows; and both programs' icons as PNG files in SITE-FOLDER/icons/. With --png it writes the
// same pictures as the desktop draws them, FOLDER/NAME.png, to compare with a browser's.
// It also writes the design's style sheets (design-pelmo.css, design-flashpic.css) and the
// driver's design.json, and each TEMPLATE (a page's shell, the manifest) into SITE-FOLDER
// under its own name with its {{...}} markers filled from the design.
// Usage: web-export SITE-FOLDER [TEMPLATE...] | web-export --png FOLDER
#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QRegularExpression>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <set>
#include <vector>

#include "Unit1.h"
#include "clippedsvg.h"
#include "colour.h"
#include "design.h"
#include "designpictures.h"
#include "drawing.h"
#include "fonts.h"
#include "picture.h"
#include "pictures.h"
#include "webpage.h"

namespace {

using platform::ToQColor;
using Paint = std::function<void(QPainter&)>;
using PaintIcon = std::function<void(QPainter&, int)>;

// QSvgGenerator gives the size in millimetres at its resolution; the page places pictures in
// CSS pixels. Its six digits a number are far finer than a screen shows: `decimals` (1 or 2)
// keep a file light enough for the page.
QByteArray Tidied(const QByteArray& svg, QSize size, int decimals) {
  const QString sized =
      QStringLiteral("<svg width=\"%1\" height=\"%2\"").arg(size.width()).arg(size.height());
  QString text = QString::fromUtf8(svg);
  text.replace(QRegularExpression(QStringLiteral("<svg width=\"[^\"]*\" height=\"[^\"]*\"")),
               sized);
  const QString fraction = QStringLiteral("(\\d\\.\\d{%1})\\d+").arg(decimals);
  text.replace(QRegularExpression(fraction), QStringLiteral("\\1"));
  return text.toUtf8();
}

// A picture as a control shows it: the top-left part of the whole picture, `size` pixels.
struct Shown {
  QString name;
  QSize size;
  Paint paint;
  int decimals = 2;  // kept in the SVG file's numbers
};

std::vector<Shown> ShownPictures() {
  std::vector<Shown> all;
  std::set<std::string> named;
  for (const design::Control& control : design::Controls) {
    const std::string name = design::PictureName(control);
    if (name.empty() || !named.insert(name).second) continue;
    const pelmo::window::DesignPicture picture = pelmo::window::PictureOf(control);
    all.push_back(
        {QString::fromStdString(name),
         {std::min(control.width, picture.width), std::min(control.height, picture.height)},
         picture.paint});
  }
  // flashpic's Image1 shows the drawing's top-left 537 x 257. Its thousands of short ink strokes
  // weigh a third less at a tenth of a pixel, with no difference to see.
  all.push_back({"drawing", {537, 257}, flashpic::PaintDrawing, 1});
  return all;
}

bool WriteSvg(const QDir& folder, const Shown& picture) {
  QBuffer buffer;
  buffer.open(QIODevice::WriteOnly);
  {
    ClippedSvg svg(&buffer, picture.size, picture.name);
    QPainter painter;
    if (!painter.begin(&svg)) return false;
    painter.fillRect(QRect(QPoint(0, 0), picture.size), Qt::white);  // as the desktop does
    picture.paint(painter);
    if (!painter.end()) return false;
  }
  QFile out(folder.filePath(picture.name + ".svg"));
  return out.open(QIODevice::WriteOnly) &&
         out.write(Tidied(buffer.data(), picture.size, picture.decimals)) >= 0;
}

// The same pictures as the desktop's window draws them, at scale 1, to compare with a browser's.
bool WritePng(const QDir& folder, const Shown& picture) {
  const platform::TPicture desktop(picture.size.width(), picture.size.height(), picture.paint);
  return desktop.ToImage().save(folder.filePath(picture.name + ".png"));
}

// The icon at `size` pixels; a maskable icon has its drawing in the middle 70 % on `ground`, so
// that the round or rounded mask of a launcher cuts only ground.
bool WriteIcon(const QString& file, int size, const PaintIcon& paint, const QColor& ground) {
  QImage icon(size, size, QImage::Format_ARGB32_Premultiplied);
  icon.fill(ground.isValid() ? ground : QColor(Qt::transparent));
  QPainter painter(&icon);
  if (ground.isValid()) {
    const int inner = size * 7 / 10;
    painter.translate((size - inner) / 2, (size - inner) / 2);
    paint(painter, inner);
  } else {
    paint(painter, size);
  }
  painter.end();
  return icon.save(file);
}

// The game's icons for the web app's manifest, plain and maskable; flashpic, which is no app of
// its own, has only its page's icon. Each page also has a 180-pixel icon for an iPhone's home
// screen, which rounds its corners and shows no transparency: on its window's own ground.
bool WriteIcons(const QDir& folder) {
  for (int size : {192, 512}) {
    const QString name = folder.filePath(QStringLiteral("pelmo-%1").arg(size));
    if (!WriteIcon(name + ".png", size, pictures::PaintGameIcon, QColor()) ||
        !WriteIcon(name + "-maskable.png", size, pictures::PaintGameIcon,
                   ToQColor(design::Ground))) {
      return false;
    }
  }
  return WriteIcon(folder.filePath("pelmo-180.png"), 180, pictures::PaintGameIcon,
                   ToQColor(design::Ground)) &&
         WriteIcon(folder.filePath("flashpic-192.png"), 192, flashpic::PaintIcon, QColor()) &&
         WriteIcon(folder.filePath("flashpic-180.png"), 180, flashpic::PaintIcon,
                   ToQColor(flashpic::Ground));
}

bool WriteText(const QString& file, const std::string& text) {
  QFile out(file);
  return out.open(QIODevice::WriteOnly) &&
         out.write(text.data(), static_cast<qint64>(text.size())) ==
             static_cast<qint64>(text.size());
}

// The page's own files that carry the design. A template that names no design value the tool
// knows stops the build, saying which.
bool WriteDesign(const QDir& site, const QStringList& templates) {
  if (!site.mkpath(".") || !WriteText(site.filePath("design-pelmo.css"), webpage::GameStyle()) ||
      !WriteText(site.filePath("design-flashpic.css"), webpage::FlashpicStyle()) ||
      !WriteText(site.filePath("design.json"), webpage::DriverDescription())) {
    return false;
  }
  const webpage::Markers markers = webpage::DesignMarkers();
  for (const QString& name : templates) {
    QFile in(name);
    if (!in.open(QIODevice::ReadOnly)) {
      std::fprintf(stderr, "web-export: cannot read %s\n", qPrintable(name));
      return false;
    }
    std::string filled, error;
    if (!webpage::Fill(in.readAll().toStdString(), markers, filled, error)) {
      std::fprintf(stderr, "web-export: %s: %s\n", qPrintable(name), error.c_str());
      return false;
    }
    if (!WriteText(site.filePath(QFileInfo(name).fileName()), filled)) return false;
  }
  return true;
}

bool WriteSite(const QDir& site) {
  // Both folders are this tool's alone: a picture or icon no longer made leaves the site (and
  // the service worker's list) with the next build.
  for (const char* folder : {"pictures", "icons"}) {
    if (!QDir(site.filePath(folder)).removeRecursively() || !site.mkpath(folder)) return false;
  }
  for (const Shown& picture : ShownPictures()) {
    if (!WriteSvg(site.filePath("pictures"), picture)) return false;
  }
  return WriteIcons(site.filePath("icons"));
}

bool WritePngs(const QDir& folder) {
  if (!folder.mkpath(".")) return false;
  for (const Shown& picture : ShownPictures()) {
    if (!WritePng(folder, picture)) return false;
  }
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  QGuiApplication application(argc, argv);
  const bool png = argc == 3 && std::strcmp(argv[1], "--png") == 0;
  if (argc < 2 || (std::strcmp(argv[1], "--png") == 0 && !png)) {
    std::fprintf(stderr, "usage: web-export SITE-FOLDER [TEMPLATE...] | web-export --png FOLDER\n");
    return 2;
  }
  fonts::RegisterEmbeddedFonts();
  const QString target = QString::fromLocal8Bit(png ? argv[2] : argv[1]);
  QStringList templates;
  for (int i = 2; !png && i < argc; ++i) templates << QString::fromLocal8Bit(argv[i]);
  if (png ? WritePngs(target) : WriteDesign(target, templates) && WriteSite(target)) return 0;
  std::fprintf(stderr, "web-export: cannot write into %s\n", qPrintable(target));
  return 1;
}
