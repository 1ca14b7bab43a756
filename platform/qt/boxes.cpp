// The real boxes: our own question box, and Qt's message box for messages and errors.
#include "boxes.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFontInfo>
#include <QFontMetrics>
#include <QGridLayout>
#include <QKeyEvent>
#include <QMessageBox>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>

#include "answerwords.h"
#include "application.h"

namespace platform {

namespace {

// Boxes have short or empty bodies, so each is made wide enough for its title to be read in
// the window manager's title bar, which usually draws a larger, bold face and adds buttons.
int WidthForTitle(const QString& title) {
  QFont titleFont = QApplication::font();
  titleFont.setBold(true);
  titleFont.setPixelSize(static_cast<int>(QFontInfo(QApplication::font()).pixelSize() * 1.3));
  return QFontMetrics(titleFont).horizontalAdvance(title) + 160;
}

// Qt's own words for the standard buttons, in the language of the translations installed.
QString ButtonText(const char* english) {
  return QCoreApplication::translate("QPlatformTheme", english);
}

// A question's buttons speak the program's words where it has them for the language, the
// page's as well; Qt's for any other.
QString AnswerText(std::string_view ours, const char* qts) {
  if (ours.empty()) return ButtonText(qts);
  return QLatin1Char('&') + QString::fromLatin1(ours.data(), static_cast<qsizetype>(ours.size()));
}

// The letter after the "&" of a button's text: "&Ja" gives J.
QChar Mnemonic(const QString& text) {
  const qsizetype at = text.indexOf(QLatin1Char('&'));
  return at >= 0 && at + 1 < text.size() ? text.at(at + 1).toLower() : QChar();
}

// The question box: the question in the title bar, an empty body, and no way out but Yes or
// No (no close box, Escape ignored). Y and N answer as the buttons do, and so do the buttons'
// own letters in the user's language (J for "Ja").
class QuestionBox final : public QDialog {
 public:
  QuestionBox(const QString& question, QWidget* owner) : QDialog(owner) {
    setWindowTitle(question);
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setModal(true);
    // Plain text buttons: the icon theme's pictures would cost more to load than the box.
    auto* buttons = new QDialogButtonBox;
    buttons->setCenterButtons(true);
    const ui::AnswerWords* words = ui::FindAnswerWords(TranslationLanguage());
    const QString yesText = AnswerText(words ? words->yes : "", "&Yes");
    const QString noText = AnswerText(words ? words->no : "", "&No");
    yesKey_ = Mnemonic(yesText);
    noKey_ = Mnemonic(noText);
    QPushButton* yes = buttons->addButton(yesText, QDialogButtonBox::YesRole);
    QPushButton* no = buttons->addButton(noText, QDialogButtonBox::NoRole);
    connect(yes, &QPushButton::clicked, this, [this] { done(QDialog::Accepted); });
    connect(no, &QPushButton::clicked, this, [this] { done(QDialog::Rejected); });
    yes->setDefault(true);
    auto* layout = new QVBoxLayout(this);
    layout->addSpacing(24);
    layout->addWidget(buttons);
    setMinimumWidth(std::max(WidthForTitle(question), 280));
  }

 protected:
  void keyPressEvent(QKeyEvent* event) override {
    const QChar letter = event->text().size() == 1 ? event->text().at(0).toLower() : QChar();
    if (event->key() == Qt::Key_Escape) {
      event->accept();
    } else if (event->key() == Qt::Key_Y || (!letter.isNull() && letter == yesKey_)) {
      done(QDialog::Accepted);
    } else if (event->key() == Qt::Key_N || (!letter.isNull() && letter == noKey_)) {
      done(QDialog::Rejected);
    } else {
      QDialog::keyPressEvent(event);
    }
  }
  void closeEvent(QCloseEvent* event) override { event->ignore(); }
  void reject() override {}  // only the No button answers No

 private:
  QChar yesKey_, noKey_;
};

void ShowMessageBox(QMessageBox::Icon icon, const std::string& text, QWidget* owner) {
  QMessageBox box(icon, QString::fromLatin1(ApplicationTitle()), QString::fromLatin1(text),
                  QMessageBox::NoButton, owner);
  box.setDefaultButton(box.addButton(ButtonText("OK"), QMessageBox::AcceptRole));
  if (auto* grid = qobject_cast<QGridLayout*>(box.layout())) {
    grid->addItem(new QSpacerItem(WidthForTitle(box.windowTitle()), 0, QSizePolicy::Fixed),
                  grid->rowCount(), 0, 1, grid->columnCount());
  }
  box.exec();
}

}  // namespace

bool ShowBox(DialogKind kind, const std::string& text, QWidget* owner) {
  switch (kind) {
    case DialogKind::Question: {
      QuestionBox box(QString::fromLatin1(text), owner);
      return box.exec() == QDialog::Accepted;
    }
    case DialogKind::Message:
      ShowMessageBox(QMessageBox::NoIcon, text, owner);
      break;
    case DialogKind::Error:
      ShowMessageBox(QMessageBox::Critical, text, owner);
      break;
  }
  return true;
}

}  // namespace platform
