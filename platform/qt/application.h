// The application object: creates the main form, runs the event loop, and is the one place
// where an error that leaves a handler is caught and shown.
#pragma once

#include <QApplication>

#include <functional>
#include <memory>
#include <string>

#include "formwindow.h"
#include "runhandler.h"

namespace platform {

// The application's title: the program's file name without its extension.
std::string ApplicationTitle();

// Work that the first text drawn or measured needs but the first sight of the window does not,
// such as registering the program's fonts (which loads the font configuration). It runs once:
// just after the main window is shown, before its first paint, or sooner if text is measured
// first (a box before the window, a label's new caption). A later call replaces work not yet run.
void DeferUntilText(std::function<void()> work);
// Runs the deferred work, if any is left.
void PrepareText();

// Qt's own translations for the locale, so that the boxes' buttons speak the user's language
// (Ja and Nee on a Dutch desktop); English when none are installed for it.
void InstallTranslations(const QLocale& locale);
// The locale's name given to the last InstallTranslations ("nl_NL").
const std::string& TranslationLanguage();

// The window that a box belongs to: the form's, from its first showing until it closes, active
// or not. Before that there is none, so a box about a failed start-up stands alone.
QWidget* BoxOwner(TForm* form);

class TApplication {
 public:
  // Installs the real boxes, which a responder may still stand in for, in the user's language;
  // they belong to the main form's window (see BoxOwner).
  TApplication(int& argc, char** argv);
  TApplication(const TApplication&) = delete;
  TApplication& operator=(const TApplication&) = delete;
  ~TApplication();

  // Creates the main form from its design and runs its FormCreate handler.
  template <class Form>
  void CreateForm(Form*& reference) {
    auto form = std::make_unique<Form>();
    reference = form.get();
    mainForm_ = std::move(form);
    RunHandler([this] { return mainForm_->FormCreate(); });
  }

  // The program's application id, which its desktop entry is named after, and its icon: the
  // PNG files of a resource folder, one for each size.
  void SetDesktopIdentity(const std::string& applicationId, const std::string& iconFolder);

  // Shows the main form if it is not yet visible and delivers events until it is closed.
  int Run();
  // The first step of Run: a start-up that failed before showing the window leaves it to this.
  void ShowMainForm();

  TForm* MainForm() const { return mainForm_.get(); }

 private:
  QApplication qt_;
  std::unique_ptr<TForm> mainForm_;
};

}  // namespace platform
