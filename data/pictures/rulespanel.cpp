// The rules panel: twenty lines of text on a pale yellow ground.
#include "pictures.h"

#include <QFont>
#include <QPainter>

namespace pictures {

namespace {

// Fills the panel with its ground colour and writes the entries of a fixed array down it, one row
// each. The row position depends only on an entry's place in the array, so the text is laid out by
// editing the array. The caller's painter state is saved first and restored at the end.
constexpr QColor Ground(255, 255, 128);
// The last of the twenty rows starts at 7 + 19 * 25 = 482 and ends at 507, within the panel's
// height of 665.
constexpr int FirstLineTop = 7, LinePitch = 25, Indent = 1;
// Large enough to read, small enough that the longest line stays inside the part of the
// panel that its control shows.
constexpr int TextPixelSize = 15;

constexpr const char* RulesLines[] = {
    "Spelregels Pelmo:",
    "",
    "Ieder speler krijgt zes kaartjen.",
    "Als je aan de beurt bent val je je tegenspeler met kaarten die dezelfde waarden",
    "(bv.10, konig) hebben aan. De tegenspeler verdedigd zich doordat zij de aanvalkaart",
    "met een hogere kaart, die dezelfde kleur(bv. piek) heeft of met een troef. Een troef",
    "kun je allen maar met een hogere troef overbiden.",
    "Heeft de tegenspeler zich succesvol verdedigd, worden de gespelden kaartjen uit het",
    "spel genommen en de tegenspeler valt je aan. Heeft de tegenspeler zich niet",
    "succesvol verdedigt dan moet je weer aanvallen.",
    "Na ieder spelzet krijt iederen kaartjen totdat iederen weer zes kaartjes heeft.",
    "Je hebt gewonen als je aan het eind geen kaartjes meer hebt voordat de tegenspeler",
    "geen kaartjes meer heeft.",
    "",
    "Spelen:",
    "Klik een kaart aan en toets 'werpen'!",
    "Als je geen verdere kaart werpen wilt toets op 'klaar met angrijpen'!",
    "Als de tegenspeler aan de beurt is en je kan de kaart niet overbieden toets 'kaartjes",
    "nemen' en je krijgt alle kaarten die op de tafel liggen!",
    "Veel plezier!",
};

}  // namespace

void PaintRulesPanel(QPainter& painter) {
  painter.save();
  painter.setRenderHint(QPainter::TextAntialiasing);
  painter.fillRect(QRect(0, 0, RulesWidth, RulesHeight), Ground);
  QFont font(RulesFontFamily);
  font.setBold(true);
  font.setPixelSize(TextPixelSize);
  painter.setFont(font);
  painter.setPen(Qt::black);
  int top = FirstLineTop;
  for (const char* line : RulesLines) {
    // Nothing wraps here, so long sentences are broken by hand in the array. Latin-1 makes one
    // character of each byte; an accented letter stored as UTF-8 would show as two.
    painter.drawText(QRect(Indent, top, RulesWidth - Indent, LinePitch),
                     Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine, QString::fromLatin1(line));
    top += LinePitch;
  }
  painter.restore();
}

}  // namespace pictures
