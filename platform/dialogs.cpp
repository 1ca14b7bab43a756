// Every box goes to the responder in place, or else to the real boxes.
#include "dialogs.h"

#include <cassert>
#include <utility>

namespace platform {

namespace {

// Empty until a ScopedDialogResponder fills it; Ask tests it for every box, so a swap counts from
// the next box on.
DialogBoxes& Responder() {
  static DialogBoxes responder;
  return responder;
}

DialogBoxes& Boxes() {
  static DialogBoxes boxes;
  return boxes;
}

// A responder's answer, given at once.
DialogBoxes AnswerAtOnce(DialogResponder responder) {
  // An empty responder has to stay empty: wrapped in the lambda it would test as set, and Ask
  // would call it instead of the real boxes.
  if (!responder) return {};
  return [responder = std::move(responder)](DialogKind kind, const std::string& text,
                                            std::function<void(bool)> answered) {
    answered(responder(kind, text));
  };
}

void Ask(const BoxRequest& box, BoxAnswer::Reply reply) {
  // This copy ends when Ask returns, so boxes that answer later must keep their own.
  const std::string text(box.text);
  if (Responder()) return Responder()(box.kind, text, reply);
  assert(Boxes() && "a box with neither the real boxes nor a responder");
  Boxes()(box.kind, text, reply);
}

}  // namespace

BoxAnswer AskYesNo(std::string_view question) { return {Ask, {DialogKind::Question, question}}; }

BoxAnswer ShowMessage(std::string_view text) { return {Ask, {DialogKind::Message, text}}; }

BoxAnswer ShowErrorMessage(std::string_view text) { return {Ask, {DialogKind::Error, text}}; }

void InstallDialogBoxes(DialogBoxes boxes) { Boxes() = std::move(boxes); }

void InstallModalBoxes(DialogResponder boxes) {
  InstallDialogBoxes(AnswerAtOnce(std::move(boxes)));
}

ScopedDialogResponder::ScopedDialogResponder(DialogResponder responder)
    : ScopedDialogResponder(AnswerAtOnce(std::move(responder))) {}

ScopedDialogResponder::ScopedDialogResponder(DialogBoxes responder)
    : previous_(std::exchange(Responder(), std::move(responder))) {}

// Nested responders must end in reverse order: with A, then B inside it, B's end brings back A,
// and A's end whatever stood before A.
ScopedDialogResponder::~ScopedDialogResponder() { Responder() = std::move(previous_); }

}  // namespace platform
