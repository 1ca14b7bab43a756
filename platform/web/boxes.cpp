// Each box is handed to the page's script, which shows the dialog and, once a button (or a key
// the desktop's boxes take) answers it, calls page_answer; the handler that asked then goes on.
#include "boxes.h"

#include <emscripten.h>

#include <string>
#include <string_view>
#include <utility>

#include "answerwords.h"
#include "application.h"
#include "boxkeys.h"
#include "dom.h"
#include "form.h"

namespace platform::web {

namespace {

// The reader's language, or English where the program has no words of its own for it.
const ui::AnswerWords& Words() {
  static const ui::AnswerWords& words = []() -> const ui::AnswerWords& {
    const ui::AnswerWords* found = ui::FindAnswerWords(dom::Language());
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

// The question stands alone as the box's heading; the others carry the program's name above.
void OpenBox(DialogKind kind, const std::string& text, std::function<void(bool)> answered) {
  if (Observer()) Observer()(kind, text);
  SetBoxOpen(true);
  Answered() = std::move(answered);
  OpenKind() = kind;
  const std::string title = kind == DialogKind::Question ? "" : ApplicationTitle();
  const ui::AnswerWords& words = Words();
  dom::OpenBox(DialogKindName(kind), title, text, std::string(words.yes), std::string(words.no));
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

// What the boxes' rule makes of a key, by the name the page's script acts on (boxes.js): a
// switch, so that an effect added to the rule without a name here fails the build (-Wswitch).
const char* EffectName(ui::BoxKeyEffect effect) {
  switch (effect) {
    case ui::BoxKeyEffect::Leave:
      return "browser";
    case ui::BoxKeyEffect::Take:
      return "taken";
    case ui::BoxKeyEffect::Yes:
      return "yes";
    case ui::BoxKeyEffect::No:
      return "no";
    case ui::BoxKeyEffect::FocusNext:
      return "next";
    case ui::BoxKeyEffect::FocusPrevious:
      return "previous";
  }
  return "taken";
}

// A key in the open box: the DOM's key name, the modifiers held (as page_key takes them),
// whether it is a held key's repeat, and the box's focused button by name ("yes", also for a
// message's OK, or "no"; anything else for none). Gives the boxes' rule's answer (boxkeys.h)
// by name: "browser" (leave it to the browser), "taken", "yes", "no", "next" (the focus to the
// next button) or "previous".
extern "C" EMSCRIPTEN_KEEPALIVE const char* page_box_key(const char* key, const char* modifiers,
                                                         int repeat, const char* focused) {
  const std::string name = key ? key : "";
  const std::string_view button = focused ? focused : "";
  const ui::Key ruleKey = RuleKey(name);
  const ui::BoxKeyPress press{
      ruleKey, ruleKey == ui::Key::Letter ? static_cast<unsigned char>(name[0]) : U'\0',
      PageModifiers(modifiers ? modifiers : ""), repeat != 0};
  const auto focusedButton = button == "yes"  ? ui::BoxButton::Yes
                             : button == "no" ? ui::BoxButton::No
                                              : ui::BoxButton::None;
  return EffectName(ui::BoxKey(OpenKind(), ui::LettersOf(Words()), focusedButton, press));
}

void SetBoxObserver(std::function<void(DialogKind, const std::string&)> observer) {
  Observer() = std::move(observer);
}

}  // namespace platform::web
