// The functions the page's script calls by their C names, one for each kind of event. None
// waits: a handler that asks a box pauses and goes on when the page answers it (boxes.cpp). While
// it waits the table takes no event, and each event ends, once its handler has finished, by
// bringing the frames and the focus up to date.
#include "application.h"

#include <emscripten.h>
#include <emscripten/console.h>
#include <emscripten/eventloop.h>

#include <map>
#include <memory>
#include <utility>

#include "system.h"

namespace platform::web {

namespace {

std::string& Title() {
  static std::string title;
  return title;
}

// The files the page fetched for the program, by name: the page has no file system.
std::map<std::string, std::string>& PageFiles() {
  static std::map<std::string, std::string> files;
  return files;
}

bool ReadPageFile(const std::string& name, std::string& bytes) {
  const auto found = PageFiles().find(name);
  if (found == PageFiles().end()) return false;
  bytes = found->second;
  return true;
}

WebForm* mainForm = nullptr;
std::function<Task()> pendingStartUp;  // until the page asks for it

// The browser's console also hears which file failed: someone serving the page from the wrong
// folder sees why.
void ReportFileError(const EInOutError& error) {
  emscripten_console_error(dom::Utf8(error.FileName() + ": " + error.what()).c_str());
}

// A handler's wait is one of the browser's timers: the page goes on meanwhile.
void Elapsed(void* pending) {
  const std::unique_ptr<std::function<void()>> elapsed(
      static_cast<std::function<void()>*>(pending));
  (*elapsed)();
}

void StartTimer(unsigned milliseconds, std::function<void()> elapsed) {
  emscripten_set_timeout(Elapsed, milliseconds, new std::function<void()>(std::move(elapsed)));
}

// Whether the main form takes the page's events now: not once it has closed, nor while a
// handler waits.
bool TakesEvents() { return mainForm && !mainForm->Closed() && !HandlerWaits(); }

// The frames, the focus and the event's sentences, once the event's handler has finished.
void RefreshWhenHandled() {
  WhenNoHandlerWaits([] { mainForm->Refresh(); });
}

}  // namespace

void SetApplicationTitle(std::string title) { Title() = std::move(title); }
const std::string& ApplicationTitle() { return Title(); }

void SetMainForm(WebForm& form, std::function<Task()> formCreate) {
  InstallTimer(StartTimer);
  SetFileSource(ReadPageFile);
  SetFileErrorReporter(ReportFileError);
  mainForm = &form;
  pendingStartUp = std::move(formCreate);
}

void SetBoxOpen(bool open) {
  if (!mainForm) return;
  mainForm->SetActive(!open);
  if (open) mainForm->RefreshFrames();
}

// A file the page fetched, handed in before the start-up reads it.
extern "C" EMSCRIPTEN_KEEPALIVE void page_file(const char* name, const char* bytes, int length) {
  if (!name || (!bytes && length > 0) || length < 0) return;
  PageFiles()[name].assign(bytes, static_cast<std::size_t>(length));
}

// The start-up, once; a start-up that failed before the table showed leaves that to here.
extern "C" EMSCRIPTEN_KEEPALIVE void page_create() {
  if (!mainForm || !pendingStartUp || HandlerWaits()) return;
  RunHandler(std::exchange(pendingStartUp, {}), [] {
    if (!mainForm->Shown() && !mainForm->Closed()) mainForm->ShowAndFocus();
  });
  RefreshWhenHandled();
}

// Whether a handler has started and waits (for a box's answer or for time to pass).
extern "C" EMSCRIPTEN_KEEPALIVE int page_waits() { return HandlerWaits() ? 1 : 0; }

// A click on the control of that name, as a mouse click on it would be.
extern "C" EMSCRIPTEN_KEEPALIVE void page_click(const char* name) {
  if (!TakesEvents()) return;
  WebControl* control = mainForm->FindControl(name);
  if (control && control->Visible()) control->Click();
  RefreshWhenHandled();
}

// Whether the table takes the key (the DOM's key name, and the modifiers held by name:
// "shift ctrl alt meta", any of them) from the browser, whatever it then does: 1 taken, 0 the
// browser's.
extern "C" EMSCRIPTEN_KEEPALIVE int page_takes_key(const char* key, const char* modifiers) {
  return ui::KeyboardFocus::Takes(RuleKey(key ? key : ""),
                                  PageModifiers(modifiers ? modifiers : ""))
             ? 1
             : 0;
}

// A key the table takes: the DOM's key name, the modifiers held (as above) and whether it is
// the browser's repeat of a held key.
extern "C" EMSCRIPTEN_KEEPALIVE void page_key(const char* key, const char* modifiers, int repeat) {
  if (!TakesEvents()) return;
  const ui::Modifiers held = PageModifiers(modifiers ? modifiers : "");
  mainForm->KeyPress({key, held.shift, held.ctrl, held.alt, held.meta, repeat != 0});
  RefreshWhenHandled();
}

// A mouse button or a finger went down on the table, on the control of that name or on none.
extern "C" EMSCRIPTEN_KEEPALIVE void page_press(const char* name) {
  if (!TakesEvents()) return;
  mainForm->MousePress(mainForm->FindControl(name));
  mainForm->Refresh();
}

}  // namespace platform::web
