// The modal boxes, real or answered by a responder.
#include "dialogs.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDialog>
#include <QDialogButtonBox>
#include <QKeyEvent>
#include <QMessageBox>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>

#include "application.h"

namespace platform {

namespace {

DialogResponder& Responder() {
  static DialogResponder responder;
  return responder;
}

QString FromLatin1(const std::string& text) {
  return QString::fromLatin1(text.data(), static_cast<qsizetype>(text.size()));
}

// The question box: the question in the title bar, an empty body, and no way out but Yes or
// No (no close box, Escape ignored). Y and N answer as the buttons do.
class QuestionBox final : public QDialog {
 public:
  explicit QuestionBox(const QString& question) : QDialog(QApplication::activeWindow()) {
    setWindowTitle(question);
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setModal(true);
    // Plain text buttons: the icon theme's pictures would cost more to load than the box.
    auto* buttons = new QDialogButtonBox;
    buttons->setCenterButtons(true);
    QPushButton* yes = buttons->addButton(QDialogButtonBox::tr("&Yes"), QDialogButtonBox::YesRole);
    QPushButton* no = buttons->addButton(QDialogButtonBox::tr("&No"), QDialogButtonBox::NoRole);
    connect(yes, &QPushButton::clicked, this, [this] { done(QDialog::Accepted); });
    connect(no, &QPushButton::clicked, this, [this] { done(QDialog::Rejected); });
    yes->setDefault(true);
    auto* layout = new QVBoxLayout(this);
    layout->addSpacing(24);
    layout->addWidget(buttons);
    // The body is empty, so the box is made wide enough for its title to be read.
    const int titleWidth = fontMetrics().horizontalAdvance(question) + 120;
    setMinimumWidth(std::max(titleWidth, 280));
  }

 protected:
  void keyPressEvent(QKeyEvent* event) override {
    switch (event->key()) {
      case Qt::Key_Escape:
        event->accept();
        return;
      case Qt::Key_Y:
        done(QDialog::Accepted);
        return;
      case Qt::Key_N:
        done(QDialog::Rejected);
        return;
      default:
        QDialog::keyPressEvent(event);
    }
  }
  void closeEvent(QCloseEvent* event) override { event->ignore(); }
  void reject() override {}  // only the No button answers No
};

void ShowBox(QMessageBox::Icon icon, const std::string& text) {
  QMessageBox box(icon, FromLatin1(ApplicationTitle()), FromLatin1(text), QMessageBox::NoButton,
                  QApplication::activeWindow());
  box.setDefaultButton(box.addButton(QStringLiteral("OK"), QMessageBox::AcceptRole));
  box.exec();
}

}  // namespace

void SetDialogResponder(DialogResponder responder) { Responder() = std::move(responder); }

bool AskYesNo(const std::string& question) {
  if (Responder()) return Responder()(DialogKind::Question, question);
  QuestionBox box(FromLatin1(question));
  return box.exec() == QDialog::Accepted;
}

void ShowMessage(const std::string& text) {
  if (Responder()) {
    Responder()(DialogKind::Message, text);
    return;
  }
  ShowBox(QMessageBox::NoIcon, text);
}

void ShowErrorMessage(const std::string& text) {
  if (Responder()) {
    Responder()(DialogKind::Error, text);
    return;
  }
  ShowBox(QMessageBox::Critical, text);
}

}  // namespace platform
