// Writes every picture of the game window to PNG files at scale 1 and 2 (name.png and
// name@2x.png), and a contact sheet of them as the window shows them, so that the drawings can
// be looked at outside the game. Usage: picture-export OUTPUT-FOLDER
#include "pictures.h"

#include <QDir>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QString>

#include <cstdio>
#include <cstdlib>
#include <functional>
#include <vector>

namespace {

constexpr const char* FontFolder = "/usr/share/fonts/truetype/liberation/";
constexpr const char* FontFiles[] = {"LiberationSans-Bold.ttf", "LiberationSans-Regular.ttf",
                                     "LiberationSansNarrow-Bold.ttf"};
constexpr QColor TableGreen(0, 128, 0);

struct Picture {
  QString name;
  QSize size;     // the whole picture
  QSize visible;  // the part its control shows
  std::function<void(QPainter&)> paint;
};

bool RegisterFonts() {
  for (const char* file : FontFiles) {
    if (QFontDatabase::addApplicationFont(QString(FontFolder) + file) < 0) {
      std::fprintf(stderr, "cannot load font %s%s\n", FontFolder, file);
      return false;
    }
  }
  return true;
}

std::vector<Picture> AllPictures() {
  using namespace pictures;
  const QSize card(CardWidth, CardHeight);
  std::vector<Picture> all;
  for (int cardNo = 1; cardNo <= 32; ++cardNo) {
    all.push_back({QString("face%1").arg(cardNo, 2, 10, QChar('0')), card, card,
                   [cardNo](QPainter& p) { PaintCardFace(p, cardNo); }});
  }
  all.push_back({"back", {BackPictureWidth, BackPictureHeight}, card, PaintCardBack});
  constexpr std::pair<Suit, const char*> suits[] = {{Suit::Diamonds, "diamond"},
                                                    {Suit::Hearts, "heart"},
                                                    {Suit::Clubs, "club"},
                                                    {Suit::Spades, "spade"}};
  for (auto [suit, name] : suits) {
    all.push_back({QString("trump-") + name,
                   {TrumpPictureWidth, TrumpPictureHeight},
                   {33, 33},
                   [suit](QPainter& p) { PaintTrumpSymbol(p, suit); }});
  }
  all.push_back({"rules", {RulesWidth, RulesHeight}, {545, 521}, PaintRulesPanel});
  all.push_back({"win", {WinWidth, WinHeight}, {209, 193}, PaintWinPicture});
  all.push_back({"loss", {LossWidth, LossHeight}, {LossWidth, 225}, PaintLossPicture});
  return all;
}

QImage Render(const Picture& picture, int scale) {
  QImage image(picture.size * scale, QImage::Format_RGB32);
  image.setDevicePixelRatio(scale);
  image.fill(Qt::magenta);  // shows any part that the picture leaves unpainted
  QPainter painter(&image);
  picture.paint(painter);
  return image;
}

// Draws the visible part of a picture at (x, y), clipped as its control clips it.
void PaintOnSheet(QPainter& painter, const Picture& picture, int x, int y) {
  painter.save();
  painter.translate(x, y);
  painter.setClipRect(QRect(QPoint(0, 0), picture.visible));
  picture.paint(painter);
  painter.restore();
}

// All 32 faces in four rows, then the back, the trump symbols and the win and loss pictures,
// on the table's green.
QImage ContactSheet(const std::vector<Picture>& all, int scale) {
  constexpr int gap = 8, width = 8 * (pictures::CardWidth + gap) + gap;
  constexpr int facesHeight = 4 * (pictures::CardHeight + gap) + gap;
  QImage sheet(QSize(width, facesHeight + pictures::LossHeight + gap) * scale,
               QImage::Format_RGB32);
  sheet.setDevicePixelRatio(scale);
  sheet.fill(TableGreen);
  QPainter painter(&sheet);
  for (int i = 0; i < 32; ++i) {
    PaintOnSheet(painter, all[i], gap + (i % 8) * (pictures::CardWidth + gap),
                 gap + (i / 8) * (pictures::CardHeight + gap));
  }
  int x = gap;
  for (size_t i = 32; i < all.size(); ++i) {
    if (all[i].name == "rules") continue;  // too large for the sheet; see rules.png
    PaintOnSheet(painter, all[i], x, facesHeight);
    x += all[i].visible.width() + gap;
  }
  return sheet;
}

bool Save(const QImage& image, const QDir& folder, const QString& name, int scale) {
  const QString file = folder.filePath(scale == 1 ? name + ".png" : name + "@2x.png");
  if (image.save(file)) return true;
  std::fprintf(stderr, "cannot write %s\n", qPrintable(file));
  return false;
}

}  // namespace

int main(int argc, char** argv) {
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  QGuiApplication app(argc, argv);
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s OUTPUT-FOLDER\n", argv[0]);
    return 2;
  }
  const QDir folder(QString::fromLocal8Bit(argv[1]));
  if (!folder.mkpath(".") || !RegisterFonts()) return 1;
  const std::vector<Picture> all = AllPictures();
  for (int scale : {1, 2}) {
    for (const Picture& picture : all) {
      if (!Save(Render(picture, scale), folder, picture.name, scale)) return 1;
    }
    if (!Save(ContactSheet(all, scale), folder, "sheet", scale)) return 1;
  }
  return 0;
}
