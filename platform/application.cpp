// The application object and the one place where a handler's error is caught.
#include "application.h"

#include <QFileInfo>

#include <exception>

#include "boxes.h"
#include "dialogs.h"

namespace platform {

// Qt's event loop does not support exceptions that unwind through it, so whatever a handler throws
// must stop here and become a box.
void RunHandler(const std::function<void()>& handler) {
  try {
    handler();
  } catch (const std::exception& error) {
    ShowErrorMessage(std::string(error.what()) + ".");
  } catch (...) {
    ShowErrorMessage("Unbekannter Fehler.");
  }
}

std::string ApplicationTitle() {
  const QString path = QCoreApplication::applicationFilePath();
  return QFileInfo(path).completeBaseName().toLatin1().toStdString();
}

TApplication::TApplication(int& argc, char** argv) : qt_(argc, argv) {
  InstallDialogBoxes(ShowBox);
}

TApplication::~TApplication() {
  mainForm_.reset();  // before Qt goes
  InstallDialogBoxes({});
}

void TApplication::ShowMainForm() {
  if (!mainForm_ || mainForm_->Closed() || mainForm_->Visible()) return;
  mainForm_->ShowAndFocus();
}

int TApplication::Run() {
  ShowMainForm();
  // With no window left to close, nothing would end exec(), so a missing or already closed form
  // ends the program with 0 here.
  if (!mainForm_ || mainForm_->Closed()) return 0;
  return QApplication::exec();
}

}  // namespace platform
