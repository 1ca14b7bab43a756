// The one catch of both programs.
#include "runhandler.h"

#include <exception>
#include <string>
#include <utility>

#include "dialogs.h"

namespace platform {

namespace {

std::function<void(const EInOutError&)>& FileErrorReporter() {
  static std::function<void(const EInOutError&)> reporter;
  return reporter;
}

}  // namespace

void SetFileErrorReporter(std::function<void(const EInOutError& error)> reporter) {
  FileErrorReporter() = std::move(reporter);
}

void RunHandler(const std::function<void()>& handler) {
  try {
    handler();
  } catch (const EInOutError& error) {
    if (!error.FileName().empty() && FileErrorReporter()) FileErrorReporter()(error);
    ShowErrorMessage(std::string(error.what()) + ".");
  } catch (const std::exception& error) {
    ShowErrorMessage(std::string(error.what()) + ".");
  } catch (...) {
    ShowErrorMessage("Unbekannter Fehler.");
  }
}

}  // namespace platform
