// pelmo-driver: plays the real game window on Qt's offscreen platform from a script read on
// standard input, one command a line. See docs/testing.md. The language and
// the dump are shared with the page's driver (script.h); here are only Qt's clicks and keys.
#include <QApplication>

#include <algorithm>
#include <cstdlib>
#include <iostream>
#include <string>

#include "keypress.h"
#include "script.h"

#include "application.h"
#include "dialogs.h"
#include "form1.h"

namespace {

using namespace pelmo;
using window::Form1;
using window::TForm1;

// Ends the driver at once, also from inside a handler's modal box, where no exception may go.
[[noreturn]] void Fail(int status, const std::string& message) {
  std::cout.flush();
  std::cerr << "pelmo-driver: " << message << std::endl;
  std::_Exit(status);
}

// The run's session; main owns it, so the talon it pins is let go before the program ends.
driver::Session* session = nullptr;

bool Respond(platform::DialogKind kind, const std::string& text) {
  const std::optional<bool> answer = session->Respond(kind, text);
  if (!answer) Fail(driver::ExitUnansweredQuestion, driver::UnansweredQuestion(text));
  return *answer;
}

struct KeyName {
  const char* name;
  Qt::Key key;
  Qt::KeyboardModifiers modifiers;
};

constexpr KeyName Keys[] = {
    {"Escape", Qt::Key_Escape, Qt::NoModifier},
    {"Shift+Escape", Qt::Key_Escape, Qt::ShiftModifier},
    {"Ctrl+Escape", Qt::Key_Escape, Qt::ControlModifier},
    {"Tab", Qt::Key_Tab, Qt::NoModifier},
    {"Shift+Tab", Qt::Key_Backtab, Qt::ShiftModifier},
    {"Space", Qt::Key_Space, Qt::NoModifier},
    {"Return", Qt::Key_Return, Qt::NoModifier},
    {"Left", Qt::Key_Left, Qt::NoModifier},
    {"Right", Qt::Key_Right, Qt::NoModifier},
    {"Home", Qt::Key_Home, Qt::NoModifier},
    {"End", Qt::Key_End, Qt::NoModifier},
    {"Up", Qt::Key_Up, Qt::NoModifier},
};
// Qt's key for each of the script's key names, in their order: the build checks the two lists
// name the same keys.
constexpr bool SameKeyNames() {
  if (std::size(Keys) != driver::KeyNames.size()) return false;
  for (std::size_t i = 0; i < std::size(Keys); ++i) {
    if (std::string_view(Keys[i].name) != driver::KeyNames[i]) return false;
  }
  return true;
}
static_assert(SameKeyNames(), "Keys must list driver::KeyNames, in their order");

// A key goes to the focused button, or to the window when no button has the focus.
void PressKey(TForm1& form, const std::string& name) {
  const auto named = std::find(driver::KeyNames.begin(), driver::KeyNames.end(), name);
  if (named == driver::KeyNames.end()) Fail(driver::ExitBadScript, "no key named " + name);
  const KeyName& key = Keys[named - driver::KeyNames.begin()];
  driver::PressKey(form.Widget(), key.key, key.modifiers);
}

void Click(platform::TControl* control) {
  // A button checks its own enabled state; nothing takes a click after the window has closed.
  if (control && control->Visible() && !Form1->Closed()) control->Click();
}

// A mouse click at a point: the press gives a button that can be pressed the keyboard focus,
// as on the screen, then the control takes the click.
void MouseClick(platform::TControl* control) {
  if (!Form1->Closed()) Form1->MousePress(control);
  Click(control);
}

void Run(platform::TApplication& application, const driver::Command& command) {
  using Kind = driver::Command::Kind;
  switch (command.kind) {
    case Kind::None:
      break;
    case Kind::Answer:
      session->QueueAnswer(command.yes);
      break;
    case Kind::Create:
      application.CreateForm(Form1);
      application.ShowMainForm();
      break;
    case Kind::Order:
      session->QueueOrder(command.order);
      break;
    case Kind::Click:
      Click(Form1->FindControl(command.name));
      break;
    case Kind::ClickAt:
      MouseClick(Form1->ControlAt(command.x, command.y));
      break;
    case Kind::Key:
      if (!Form1->Closed()) PressKey(*Form1, command.name);
      break;
    case Kind::Dump:
      std::cout << session->Dump() << std::endl;
      break;
  }
}

}  // namespace

int main(int argc, char** argv) {
  setenv("QT_QPA_PLATFORM", "offscreen", 1);
  platform::TApplication application(argc, argv);
  driver::Session run;
  session = &run;
  platform::ScopedDialogResponder responder(Respond);
  std::string line;
  for (int lineNo = 1; std::getline(std::cin, line); ++lineNo) {
    const driver::Parsed parsed = session->Parse(line, lineNo);
    if (parsed.status) Fail(parsed.status, parsed.error);
    Run(application, parsed.command);
  }
  return 0;
}
