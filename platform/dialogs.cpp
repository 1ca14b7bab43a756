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

DialogBoxes& Boxes() {
  static DialogBoxes boxes;
  return boxes;
}

void Ask(const BoxRequest& box, BoxAnswer::Reply reply) {
  const std::string text(box.text);
  if (Responder()) return reply(Responder()(box.kind, text));
  assert(Boxes() && "a box with neither the real boxes nor a responder");
  Boxes()(box.kind, text, reply);
}

}  // namespace

BoxAnswer AskYesNo(std::string_view question) { return {Ask, {DialogKind::Question, question}}; }

BoxAnswer ShowMessage(std::string_view text) { return {Ask, {DialogKind::Message, text}}; }

BoxAnswer ShowErrorMessage(std::string_view text) { return {Ask, {DialogKind::Error, text}}; }

void InstallDialogBoxes(DialogBoxes boxes) { Boxes() = std::move(boxes); }

void InstallModalBoxes(DialogResponder boxes) {
  if (!boxes) return InstallDialogBoxes(DialogBoxes());
  InstallDialogBoxes([boxes = std::move(boxes)](DialogKind kind, const std::string& text,
                                                std::function<void(bool)> answered) {
    answered(boxes(kind, text));
  });
}

ScopedDialogResponder::ScopedDialogResponder(DialogResponder responder)
    : previous_(std::exchange(Responder(), std::move(responder))) {}

ScopedDialogResponder::~ScopedDialogResponder() { Responder() = std::move(previous_); }

}  // namespace platform
