// The application object and the one place where a handler's error is caught.
#include "application.h"

#include <QDir>
#include <QFileInfo>
#include <QIcon>
#include <QLibraryInfo>
#include <QPointer>
#include <QTimer>
#include <QTranslator>

#include <exception>
#include <iostream>
#include <utility>

#include "boxes.h"
#include "dialogs.h"
#include "textfile.h"

namespace platform {

namespace {

// The terminal also hears which file failed and in which folder it was looked for: someone who
// started the program in the wrong folder sees why.
void ReportFileError(const EInOutError& error) {
  const QString line = QString::fromLatin1(ApplicationTitle()) + ": " +
                       QString::fromLatin1(error.FileName()) + ": " +
                       QString::fromLatin1(error.what()) + " (looked for in " +
                       QDir::toNativeSeparators(QDir::currentPath()) + ")";
  std::cerr << line.toLocal8Bit().constData() << std::endl;
}

}  // namespace

namespace {

std::function<void()>& TextWork() {
  static std::function<void()> work;
  return work;
}

}  // namespace

void DeferUntilText(std::function<void()> work) { TextWork() = std::move(work); }

void PrepareText() {
  if (const std::function<void()> work = std::exchange(TextWork(), {})) work();
}

namespace {

std::string& Language() {
  static std::string language;
  return language;
}

}  // namespace

const std::string& TranslationLanguage() { return Language(); }

void InstallTranslations(const QLocale& locale) {
  Language() = locale.name().toStdString();
  static QPointer<QTranslator> installed;
  delete installed.data();
  auto* translator = new QTranslator(qApp);
  if (translator->load(locale, QStringLiteral("qtbase"), QStringLiteral("_"),
                       QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
    QCoreApplication::installTranslator(translator);
    installed = translator;
  } else {
    delete translator;
  }
}

QWidget* BoxOwner(TForm* form) { return form && form->Visible() ? &form->Widget() : nullptr; }

std::string ApplicationTitle() {
  const QString path = QCoreApplication::applicationFilePath();
  return QFileInfo(path).completeBaseName().toLatin1().toStdString();
}

TApplication::TApplication(int& argc, char** argv) : qt_(argc, argv) {
  InstallTranslations(QLocale::system());
  SetFileErrorReporter(ReportFileError);
  // Not the active window: none is active yet while the window's first question is asked, and
  // on some desktops a window is never activated without a keyboard. Each box waits in its own
  // loop (exec), as Qt's boxes always have: the handler that asks goes on with the answer at once.
  InstallModalBoxes([this](DialogKind kind, const std::string& text) {
    PrepareText();
    return ShowBox(kind, text, BoxOwner(mainForm_.get()));
  });
}

TApplication::~TApplication() {
  mainForm_.reset();  // before Qt goes
  InstallDialogBoxes(DialogBoxes());
  SetFileErrorReporter({});
}

void TApplication::SetDesktopIdentity(const std::string& applicationId,
                                      const std::string& iconFolder) {
  QGuiApplication::setDesktopFileName(QString::fromLatin1(applicationId));
  // The window system is handed every size of the icon, which costs a few milliseconds; the
  // window need not wait for it to show, so it follows as soon as the event loop runs.
  const QString folder = QString::fromLatin1(iconFolder);
  QTimer::singleShot(0, qApp, [folder] {
    QIcon icon;
    const QDir pictures(folder);
    for (const QString& file : pictures.entryList({QStringLiteral("*.png")})) {
      icon.addFile(pictures.filePath(file));
    }
    QApplication::setWindowIcon(icon);
  });
}

void TApplication::ShowMainForm() {
  if (!mainForm_ || mainForm_->Closed() || mainForm_->Visible()) return;
  mainForm_->ShowAndFocus();
}

int TApplication::Run() {
  ShowMainForm();
  if (!mainForm_ || mainForm_->Closed()) return 0;
  return QApplication::exec();
}

}  // namespace platform
