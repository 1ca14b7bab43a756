// The modal boxes of both programs: the yes/no question, the OK message and the error box.
// No Qt here: the application installs the real boxes, and a test or a script can answer them
// instead of a person.
#pragma once

#include <functional>
#include <string>

namespace platform {

enum class DialogKind { Question, Message, Error };

// Given a box's kind and its text (the question, the message or the error as shown), answers
// it: true for Yes. The answer of a message or error box is ignored.
using DialogResponder = std::function<bool(DialogKind kind, const std::string& text)>;

// The question stands in the title bar, the body is empty, and only Yes or No close the box.
bool AskYesNo(const std::string& question);
// A box with one OK button, titled with the application's title.
void ShowMessage(const std::string& text);
// A box with the error icon and one OK button, titled with the application's title.
void ShowErrorMessage(const std::string& text);

// The boxes that a person answers; the application installs them once. Without them, and
// without a responder, a box is a programming error.
void InstallDialogBoxes(DialogResponder boxes);

// Answers every box instead of the real ones while it lives; the one before comes back after.
class ScopedDialogResponder {
 public:
  explicit ScopedDialogResponder(DialogResponder responder);
  ScopedDialogResponder(const ScopedDialogResponder&) = delete;
  ScopedDialogResponder& operator=(const ScopedDialogResponder&) = delete;
  ~ScopedDialogResponder();

 private:
  DialogResponder previous_;
};

}  // namespace platform
