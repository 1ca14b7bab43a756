// The functions the page's script calls by their C names, one for each kind of event. The script
// calls them only while no other handler runs and no box is open, and each ends by bringing the
// frames and the focus up to date.
#include "application.h"

#include <emscripten.h>

#include <cstdio>
#include <utility>

#include "system.h"

namespace platform::web {

namespace {

std::string& Title() {
  static std::string title;
  return title;
}

WebForm* mainForm = nullptr;
std::function<void()> pendingStartUp;  // until the page asks for it

// The browser's console also hears which file failed: someone serving the page from the wrong
// folder sees why.
void ReportFileError(const EInOutError& error) {
  std::fprintf(stderr, "%s: %s\n", error.FileName().c_str(), error.what());
}

// A handler sleeps without holding up the page: the browser goes on while it waits.
void SleepInPage(unsigned milliseconds) { emscripten_sleep(milliseconds); }

}  // namespace

void SetApplicationTitle(std::string title) { Title() = std::move(title); }
const std::string& ApplicationTitle() { return Title(); }

void SetMainForm(WebForm& form, std::function<void()> formCreate) {
  static ScopedSleepHook sleep(SleepInPage);
  SetFileErrorReporter(ReportFileError);
  mainForm = &form;
  pendingStartUp = std::move(formCreate);
}

void RefreshFramesBeforeBox() {
  if (mainForm) mainForm->RefreshFrames();
}

// The start-up, once; a start-up that failed before the table showed leaves that to here.
extern "C" EMSCRIPTEN_KEEPALIVE void page_create() {
  if (!mainForm || !pendingStartUp) return;
  RunHandler(std::exchange(pendingStartUp, {}));
  if (!mainForm->Shown() && !mainForm->Closed()) mainForm->ShowAndFocus();
  mainForm->Refresh();
}

// A click on the control of that name, as a mouse click on it would be.
extern "C" EMSCRIPTEN_KEEPALIVE void page_click(const char* name) {
  if (!mainForm || mainForm->Closed()) return;
  WebControl* control = mainForm->FindControl(name);
  if (control && control->Visible()) control->Click();
  mainForm->Refresh();
}

// A key: the DOM's key name, its modifiers (1 Shift, 2 Ctrl, 4 Alt, 8 Meta) and whether it
// is the browser's repeat of a held key.
extern "C" EMSCRIPTEN_KEEPALIVE void page_key(const char* key, int modifiers, int repeat) {
  if (!mainForm) return;
  mainForm->KeyPress({key, (modifiers & 1) != 0, (modifiers & 2) != 0, (modifiers & 4) != 0,
                      (modifiers & 8) != 0, repeat != 0});
  mainForm->Refresh();
}

// A mouse button or a finger went down on the table, on the control of that name or on none.
extern "C" EMSCRIPTEN_KEEPALIVE void page_press(const char* name) {
  if (!mainForm) return;
  mainForm->MousePress(mainForm->FindControl(name));
  mainForm->Refresh();
}

}  // namespace platform::web
