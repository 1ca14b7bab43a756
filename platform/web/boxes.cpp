// Each box is handed to the page's script, which shows the dialog and, once a button (or a key
// the desktop's boxes take) answers it, calls page_answer; the handler that asked then goes on.
#include "boxes.h"

#include <emscripten.h>

#include <cstdlib>
#include <string>
#include <utility>

#include "answerwords.h"
#include "application.h"
#include "boxkeys.h"
#include "dom.h"
#include "form.h"

namespace platform::web {

namespace {

// clang-format off
EM_JS(void, JsOpenBox, (const char* kind, const char* title, const char* text,
                        const char* yes, const char* no), {
  Page.box(UTF8ToString(kind), UTF8ToString(title), UTF8ToString(text),
           UTF8ToString(yes), UTF8ToString(no));
});
EM_JS(char*, JsLanguage, (), {
  return allocateUTF8(navigator.language || "");
});
// clang-format on

// The reader's language, or English where the program has no words of its own for it.
const ui::AnswerWords& Words() {
  static const ui::AnswerWords& words = []() -> const ui::AnswerWords& {
    char* language = JsLanguage();
    const ui::AnswerWords* found = ui::FindAnswerWords(language);
    free(language);
    return found ? *found : *ui::FindAnswerWords("en");
  }();
  return words;
}

// The kind of the box that is open, or was last.
DialogKind& OpenKind() {
  static DialogKind kind = DialogKind::Message;
  return kind;
}

// Goes on with the handler that waits for the open box.
std::function<void(bool)>& Answered() {
  static std::function<void(bool)> answered;
  return answered;
}

std::function<void(DialogKind, const std::string&)>& Observer() {
  static std::function<void(DialogKind, const std::string&)> observer;
  return observer;
}

const char* KindName(DialogKind kind) {
  switch (kind) {
    case DialogKind::Question:
      return "question";
    case DialogKind::Message:
      return "message";
    case DialogKind::Error:
      break;
  }
  return "error";
}

// The question stands alone as the box's heading; the others carry the program's name above.
void OpenBox(DialogKind kind, const std::string& text, std::function<void(bool)> answered) {
  if (Observer()) Observer()(kind, text);
  SetBoxOpen(true);
  Answered() = std::move(answered);
  OpenKind() = kind;
  const std::string title = kind == DialogKind::Question ? "" : ApplicationTitle();
  const ui::AnswerWords& words = Words();
  JsOpenBox(KindName(kind), dom::Utf8(title).c_str(), dom::Utf8(text).c_str(),
            std::string(words.yes).c_str(), std::string(words.no).c_str());
}

}  // namespace

void InstallBoxes() { InstallDialogBoxes(OpenBox); }

// The open box's answer, 1 for Yes (and OK); without a box open, nothing happens.
extern "C" EMSCRIPTEN_KEEPALIVE void page_answer(int yes) {
  if (auto answered = std::exchange(Answered(), {})) {
    SetBoxOpen(false);
    answered(yes != 0);
  }
}

// A key in the open box: the DOM's key name, its modifiers (1 Shift, 2 Ctrl, 4 Alt, 8 Meta),
// whether it is a held key's repeat, and the box's focused button (0 none, 1 Yes or OK, 2 No).
// Gives the boxes' rule's answer (boxkeys.h): 0 leave it to the browser, 1 taken, 2 Yes, 3 No,
// 4 the focus to the next button, 5 to the one before.
extern "C" EMSCRIPTEN_KEEPALIVE int page_box_key(const char* key, int modifiers, int repeat,
                                                 int focused) {
  const std::string name = key ? key : "";
  const ui::Key ruleKey = RuleKey(name);
  const ui::BoxKeyPress press{
      ruleKey, ruleKey == ui::Key::Letter ? static_cast<unsigned char>(name[0]) : U'\0',
      PageModifiers(modifiers), repeat != 0};
  const auto button = focused == 1   ? ui::BoxButton::Yes
                      : focused == 2 ? ui::BoxButton::No
                                     : ui::BoxButton::None;
  return static_cast<int>(ui::BoxKey(OpenKind(), ui::LettersOf(Words()), button, press));
}

void SetBoxObserver(std::function<void(DialogKind, const std::string&)> observer) {
  Observer() = std::move(observer);
}

}  // namespace platform::web
