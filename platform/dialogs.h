// The modal boxes of both programs: the yes/no question, the OK message and the error box.
// No Qt here: the application installs the real boxes, and a test or a script can answer them
// instead of a person. A handler awaits a box's answer (task.h) in a statement of its own:
//   const bool close = co_await AskYesNo("Wil jij het programma sluiten?");
//   if (close) ...
// never inside the condition of an if, while or switch, after a !, or beside ?:, && or ||:
// g++ 12 miscompiles a co_await there, and the program crashes when the answer comes, also when
// it comes at once. tools/check-co-await (the formatting stage of the tests) refuses those
// forms.
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "task.h"

namespace platform {

enum class DialogKind { Question, Message, Error };

// The kind by the name the page's boxes and its first screen know it by: "question",
// "message" or "error".
constexpr const char* DialogKindName(DialogKind kind) {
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

// Given a box's kind and its text (the question, the message or the error as shown), answers
// it at once: true for Yes. The answer of a message or error box is ignored.
using DialogResponder = std::function<bool(DialogKind kind, const std::string& text)>;

// The real boxes: each shows the box and calls `answered` once it has been answered, exactly
// once: at once where the box waits in a loop of its own (the desktop), later where nothing
// may wait (the page).
using DialogBoxes = std::function<void(DialogKind kind, const std::string& text,
                                       std::function<void(bool yes)> answered)>;

// A box to show: its kind and its text, which lives until the box is answered.
struct BoxRequest {
  DialogKind kind;
  std::string_view text;
};
using BoxAnswer = Answer<bool, BoxRequest>;

// The question stands in the title bar, the body is empty, and only Yes or No close the box.
// Its answer: true for Yes.
BoxAnswer AskYesNo(std::string_view question);
// A box with one OK button, titled with the application's title; done once closed.
BoxAnswer ShowMessage(std::string_view text);
// A box with the error icon and one OK button, titled with the application's title.
BoxAnswer ShowErrorMessage(std::string_view text);

// The boxes that a person answers; the application installs them once. Without them, and
// without a responder, a box is a programming error.
void InstallDialogBoxes(DialogBoxes boxes);
// The same for boxes that answer before they return, as a modal box's own loop lets them.
void InstallModalBoxes(DialogResponder boxes);

// Answers every box instead of the real ones while it lives, at once or, as the page's boxes
// do, later; the one before comes back after.
class ScopedDialogResponder {
 public:
  explicit ScopedDialogResponder(DialogResponder responder);
  explicit ScopedDialogResponder(DialogBoxes responder);
  ScopedDialogResponder(const ScopedDialogResponder&) = delete;
  ScopedDialogResponder& operator=(const ScopedDialogResponder&) = delete;
  ~ScopedDialogResponder();

 private:
  DialogBoxes previous_;
};

}  // namespace platform
