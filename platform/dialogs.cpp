// Every box goes to the responder in place, or else to the real boxes.
#include "dialogs.h"

#include <cassert>
#include <utility>

namespace platform {

namespace {

DialogResponder& Responder() {
  static DialogResponder responder;
  return responder;
}

DialogResponder& Boxes() {
  static DialogResponder boxes;
  return boxes;
}

bool Answer(DialogKind kind, const std::string& text) {
  const DialogResponder& answer = Responder() ? Responder() : Boxes();
  assert(answer && "a box with neither the real boxes nor a responder");
  return answer(kind, text);
}

}  // namespace

bool AskYesNo(const std::string& question) { return Answer(DialogKind::Question, question); }

void ShowMessage(const std::string& text) { Answer(DialogKind::Message, text); }

void ShowErrorMessage(const std::string& text) { Answer(DialogKind::Error, text); }

void InstallDialogBoxes(DialogResponder boxes) { Boxes() = std::move(boxes); }

ScopedDialogResponder::ScopedDialogResponder(DialogResponder responder)
    : previous_(std::exchange(Responder(), std::move(responder))) {}

ScopedDialogResponder::~ScopedDialogResponder() { Responder() = std::move(previous_); }

}  // namespace platform
