// The one catch of both programs, and the one handler that runs.
#include "runhandler.h"

#include <exception>
#include <string>
#include <utility>
#include <vector>

#include "dialogs.h"

namespace platform {

namespace {

std::function<void(const EInOutError&)>& FileErrorReporter() {
  static std::function<void(const EInOutError&)> reporter;
  return reporter;
}

bool running = false;
std::vector<std::function<void()>>& WhenDone() {
  static std::vector<std::function<void()>> actions;
  return actions;
}

// A handler's run as a coroutine that nobody awaits: it ends itself when it has finished.
struct Detached {
  struct promise_type {
    Detached get_return_object() { return {}; }
    coro::suspend_never initial_suspend() noexcept { return {}; }
    coro::suspend_never final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception() { std::terminate(); }  // every error is caught below
  };
};

// The text of the error box for what a handler threw.
std::string ErrorText(const std::exception_ptr& thrown) {
  try {
    std::rethrow_exception(thrown);
  } catch (const std::exception& error) {
    return std::string(error.what()) + ".";
  } catch (...) {
    return "Unbekannter Fehler.";
  }
}

// Tells the file reporter which file failed, where reading a file did. A reporter that throws
// tells nothing, and the box comes all the same.
void ReportFile(const std::exception_ptr& thrown) {
  try {
    std::rethrow_exception(thrown);
  } catch (const EInOutError& error) {
    if (error.FileName().empty() || !FileErrorReporter()) return;
    try {
      FileErrorReporter()(error);
    } catch (...) {
    }
  } catch (...) {  // no file's error
  }
}

void EndRun() {
  running = false;
  for (auto& action : std::exchange(WhenDone(), {})) action();
}

// The error box cannot be awaited inside the catch, so the error is kept until after it.
Detached Run(std::function<Task()> handler, std::function<void()> finished) {
  std::exception_ptr thrown;
  try {
    co_await handler();
  } catch (...) {
    thrown = std::current_exception();
  }
  if (thrown) {
    ReportFile(thrown);
    const std::string text = ErrorText(thrown);
    co_await ShowErrorMessage(text);
  }
  if (finished) finished();
  EndRun();
}

}  // namespace

void SetFileErrorReporter(std::function<void(const EInOutError& error)> reporter) {
  FileErrorReporter() = std::move(reporter);
}

void RunHandler(const std::function<Task()>& handler, std::function<void()> finished) {
  if (running) return;
  running = true;
  Run(handler, std::move(finished));
}

bool HandlerWaits() { return running; }

void WhenNoHandlerWaits(std::function<void()> action) {
  if (!running) return action();
  WhenDone().push_back(std::move(action));
}

}  // namespace platform
