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
#include "boxkeys.h"
#include "keyboard.h"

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

// The letter a key types, lower case; a letter key that types none (as some input methods
// send it) by its name.
char32_t TypedLetter(const QKeyEvent& event) {
  if (event.text().size() == 1 && event.text().at(0).isLetter()) {
    return event.text().at(0).toLower().unicode();
  }
  const int key = event.key();
  return key >= Qt::Key_A && key <= Qt::Key_Z ? U'a' + char32_t(key - Qt::Key_A) : 0;
}

// The question box: the question in the title bar, an empty body, and no way out but Yes or
// No (no close box, Escape ignored). Its keys are the boxes' rule (boxkeys.h), which it reads
// before its buttons see them.
class QuestionBox final : public QDialog {
 public:
  QuestionBox(const QString& question, QWidget* owner) : QDialog(owner) {
    setWindowTitle(question);
    // No minimise, maximise or close hint. Qt 6.4's own Wayland title bar draws all three
    // buttons whatever the flags say; the fixed size at least keeps a maximise from growing it.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setModal(true);
    // Plain text buttons: the icon theme's pictures would cost more to load than the box.
    auto* buttons = new QDialogButtonBox;
    buttons->setCenterButtons(true);
    const ui::AnswerWords* words = ui::FindAnswerWords(TranslationLanguage());
    const QString yesText = AnswerText(words ? words->yes : "", "&Yes");
    const QString noText = AnswerText(words ? words->no : "", "&No");
    // Qt's translated words answer with the letters they mark.
    letters_ = words ? ui::LettersOf(*words)
                     : ui::AnswerLetters{Mnemonic(yesText).unicode(), Mnemonic(noText).unicode()};
    yes_ = buttons->addButton(yesText, QDialogButtonBox::YesRole);
    no_ = buttons->addButton(noText, QDialogButtonBox::NoRole);
    connect(yes_, &QPushButton::clicked, this, [this] { done(QDialog::Accepted); });
    connect(no_, &QPushButton::clicked, this, [this] { done(QDialog::Rejected); });
    yes_->setDefault(true);
    yes_->installEventFilter(this);
    no_->installEventFilter(this);
    auto* layout = new QVBoxLayout(this);
    layout->addSpacing(24);
    layout->addWidget(buttons);
    setMinimumWidth(std::max(WidthForTitle(question), 280));
  }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::KeyPress && TakeKey(*static_cast<QKeyEvent*>(event))) {
      return true;
    }
    return QDialog::eventFilter(watched, event);
  }
  // Before Qt's own Tab handling, which would move the focus among the box's widgets.
  bool event(QEvent* event) override {
    if (event->type() == QEvent::KeyPress && TakeKey(*static_cast<QKeyEvent*>(event))) {
      return true;
    }
    return QDialog::event(event);
  }
  void showEvent(QShowEvent* event) override {
    // Laid out by now: held at that size, as Qt's message box is, so that no window manager
    // offers to maximise or resize it.
    setFixedSize(size());
    QDialog::showEvent(event);
    yes_->setFocus();  // as the page's box: the keys start from Yes
  }
  void closeEvent(QCloseEvent* event) override { event->ignore(); }
  void reject() override {}  // only the No button answers No

 private:
  // Carries out what the rule makes of the key; false leaves it to Qt.
  bool TakeKey(const QKeyEvent& event) {
    const ui::BoxKeyPress press{RuleKey(event), TypedLetter(event), RuleModifiers(event),
                                event.isAutoRepeat()};
    switch (ui::BoxKey(DialogKind::Question, letters_, FocusedButton(), press)) {
      case ui::BoxKeyEffect::Leave:  // Qt's own, but no button pressed by it
        return ui::PressesButton(press.key);
      case ui::BoxKeyEffect::Take:
        return true;
      case ui::BoxKeyEffect::Yes:
        done(QDialog::Accepted);
        return true;
      case ui::BoxKeyEffect::No:
        done(QDialog::Rejected);
        return true;
      case ui::BoxKeyEffect::FocusNext:
        (focusWidget() == yes_ ? no_ : yes_)->setFocus(Qt::TabFocusReason);
        return true;
      case ui::BoxKeyEffect::FocusPrevious:
        (focusWidget() == no_ ? yes_ : no_)->setFocus(Qt::BacktabFocusReason);
        return true;
    }
    return true;
  }
  // The button that has the focus within the box, also before the box is active.
  ui::BoxButton FocusedButton() const {
    if (focusWidget() == yes_) return ui::BoxButton::Yes;
    return focusWidget() == no_ ? ui::BoxButton::No : ui::BoxButton::None;
  }

  QPushButton* yes_ = nullptr;
  QPushButton* no_ = nullptr;
  ui::AnswerLetters letters_;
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
