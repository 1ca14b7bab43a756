// Writes what the page shows of the pictures, drawn by the same code as the desktop's: every
// distinct picture of the game window as SITE-FOLDER/pictures/NAME.svg (NAME as the design
// names it) and flashpic's drawing as pictures/drawing.svg, each cut to the part its control
// shows; and both programs' icons as PNG files in SITE-FOLDER/icons/. With --png it writes the
// same pictures as the desktop draws them, FOLDER/NAME.png, to compare with a browser's.
// It also writes the design's style sheets (design-pelmo.css, design-flashpic.css) and the
// driver's design.json, and each TEMPLATE (a page's shell, the manifest) into SITE-FOLDER
// under its own name with its {{...}} markers filled from the design and from each window's
// first screen: what its start-up leaves on the screen, run here by the program's own code on
// the card files in CARDS (the current folder without --cards), as the page shows it from its
// first paint.
// Usage: web-export [--cards CARDS] SITE-FOLDER [TEMPLATE...] | web-export --png FOLDER
#include <QApplication>
#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QPainter>
#include <QRegularExpression>
#include <QWidget>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <utility>
#include <vector>

#include "Unit1.h"
#include "clippedsvg.h"
#include "colour.h"
#include "design.h"
#include "designpictures.h"
#include "dialogs.h"
#include "drawing.h"
#include "flashpicform.h"
#include "fonts.h"
#include "form1.h"
#include "picture.h"
#include "pictures.h"
#include "runhandler.h"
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

// --- The first screens ---

// What the form shows now: each control as it is, the box given (if any), and the button the
// focus frame is round. A box holds the focus, and the table behind it frames none.
webpage::FirstScreen ScreenOf(platform::TForm& form, const std::optional<webpage::FirstBox>& box) {
  form.Widget().activateWindow();
  QApplication::processEvents();
  webpage::FirstScreen first;
  for (const platform::TControl* control : form.Controls()) {
    webpage::ControlState state;
    state.visible = control->Visible();
    if (const auto* label = dynamic_cast<const ui::Label*>(control)) state.text = label->Caption();
    if (const auto* button = dynamic_cast<const ui::Button*>(control)) {
      state.enabled = button->Enabled();
      state.text = button->Caption();
    }
    first.controls[control->Name()] = state;
  }
  first.box = box;
  if (!box && form.FocusFrameShows()) first.framed = form.FocusedButton()->Name();
  return first;
}

// The page places every control by the design's style sheet: a start-up that moved one would
// give a first screen unlike the program's.
bool PlacedAsDesigned(const platform::TForm& form, const std::map<std::string, QPoint>& design) {
  for (const platform::TControl* control : form.Controls()) {
    const auto found = design.find(control->Name());
    if (found != design.end() && found->second == QPoint(control->Left(), control->Top())) {
      continue;
    }
    std::fprintf(stderr,
                 "web-export: the start-up moves %s, but the page's first screen places it where "
                 "the design does\n",
                 control->Name().c_str());
    return false;
  }
  return true;
}

// flashpic's start-up runs to its end, and the window shows, as the page's does.
std::optional<webpage::FirstScreen> FlashpicFirstScreen() {
  flashpic::TForm1 form;
  platform::Finish(form.FormCreate());
  form.ShowAndFocus();
  std::map<std::string, QPoint> design;
  for (const flashpic::Place& p : {flashpic::Image1Place, flashpic::Button1Place}) {
    design[p.name] = QPoint(p.left, p.top);
  }
  if (!PlacedAsDesigned(form, design)) return std::nullopt;
  return ScreenOf(form, std::nullopt);
}

// The game's start-up with the card files in `cards` waits in its first box: the form as the
// start-up leaves it then is the first screen. The box is then answered No (or OK), so that
// the start-up ends before its form goes.
std::optional<webpage::FirstScreen> GameFirstScreen(const QString& cards) {
  std::optional<webpage::FirstBox> box;
  std::function<void(bool)> answer;
  const platform::ScopedDialogResponder waits(platform::DialogBoxes(
      [&](platform::DialogKind kind, const std::string& text, std::function<void(bool)> answered) {
        if (!box) box = webpage::FirstBox{platform::DialogKindName(kind), text};
        answer = std::move(answered);
      }));
  const QString here = QDir::currentPath();
  if (!QDir::setCurrent(cards)) {
    std::fprintf(stderr, "web-export: no folder %s for the card files\n", qPrintable(cards));
    return std::nullopt;
  }
  pelmo::window::TForm1 form;
  platform::RunHandler([&form] { return form.FormCreate(); });
  QDir::setCurrent(here);
  if (!form.Visible()) form.ShowAndFocus();
  std::map<std::string, QPoint> design;
  for (const design::Control& c : design::Controls) design[design::NameOf(c)] = {c.left, c.top};
  std::optional<webpage::FirstScreen> first;
  if (PlacedAsDesigned(form, design)) first = ScreenOf(form, box);
  for (int boxes = 0; answer && boxes < 10; ++boxes) std::exchange(answer, {})(false);
  return first;
}

// The page's own files that carry the design. A template that names no design value the tool
// knows stops the build, saying which.
bool WriteDesign(const QDir& site, const QStringList& templates, const QString& cards) {
  const std::optional<webpage::FirstScreen> flashpicFirst = FlashpicFirstScreen();
  const std::optional<webpage::FirstScreen> gameFirst =
      flashpicFirst ? GameFirstScreen(cards) : std::nullopt;
  if (!gameFirst) return false;
  if (!site.mkpath(".") ||
      !WriteText(site.filePath("design-pelmo.css"), webpage::GameStyle(*gameFirst)) ||
      !WriteText(site.filePath("design-flashpic.css"), webpage::FlashpicStyle(*flashpicFirst)) ||
      !WriteText(site.filePath("design.json"), webpage::DriverDescription())) {
    return false;
  }
  const webpage::Markers markers = webpage::DesignMarkers(*gameFirst, *flashpicFirst);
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
  QApplication application(argc, argv);
  const bool png = argc == 3 && std::strcmp(argv[1], "--png") == 0;
  QString cards = QDir::currentPath();
  int first = 1;
  if (!png && argc > 2 && std::strcmp(argv[1], "--cards") == 0) {
    cards = QDir(QString::fromLocal8Bit(argv[2])).absolutePath();
    first = 3;
  }
  if (argc <= first || (std::strcmp(argv[1], "--png") == 0 && !png)) {
    std::fprintf(stderr,
                 "usage: web-export [--cards CARDS] SITE-FOLDER [TEMPLATE...] | "
                 "web-export --png FOLDER\n");
    return 2;
  }
  fonts::RegisterEmbeddedFonts();
  const QString target = QDir(QString::fromLocal8Bit(png ? argv[2] : argv[first])).absolutePath();
  QStringList templates;
  for (int i = first + 1; !png && i < argc; ++i) templates << QString::fromLocal8Bit(argv[i]);
  if (png ? WritePngs(target) : WriteDesign(target, templates, cards) && WriteSite(target)) {
    return 0;
  }
  std::fprintf(stderr, "web-export: cannot write into %s\n", qPrintable(target));
  return 1;
}
