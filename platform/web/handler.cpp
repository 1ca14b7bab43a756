// Errors are shown as the desktop shows them: the error's own text with a full stop.
#include "handler.h"

#include <cstdio>
#include <exception>
#include <string>

#include "dialogs.h"
#include "textfile.h"

namespace platform::web {

namespace {

// The browser's console also hears which file failed: someone serving the page from the wrong
// folder sees why.
void ReportFileError(const EInOutError& error) {
  std::fprintf(stderr, "%s: %s\n", error.FileName().c_str(), error.what());
}

}  // namespace

void RunHandler(const std::function<void()>& handler) {
  try {
    handler();
  } catch (const EInOutError& error) {
    if (!error.FileName().empty()) ReportFileError(error);
    ShowErrorMessage(std::string(error.what()) + ".");
  } catch (const std::exception& error) {
    ShowErrorMessage(std::string(error.what()) + ".");
  } catch (...) {
    ShowErrorMessage("Unbekannter Fehler.");
  }
}

}  // namespace platform::web
