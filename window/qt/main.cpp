// d_pelmo: the card game against the computer.
#include <iostream>

#include "application.h"
#include "commandline.h"
#include "form1.h"

namespace {

// Settles the command line first, then sets up the Qt application, its desktop identity and the
// form, and finally hands control to Run, whose result becomes the exit status.
const platform::ProgramInfo Program{
    "d_pelmo", PELMO_VERSION,
    "A two-hand attack-and-defence card game against the computer, with Dutch texts.\n"
    "\n"
    "The game reads werte.txt and sorten.txt from the folder it is started in; the\n"
    "installed d_pelmo starts it in the folder that holds them.\n"
    "\n"
    "Options:\n"
    "  --help       show this help and end\n"
    "  --version    show the version and end\n"
    "Qt's own options, such as -platform NAME, -style NAME and -display DISPLAY, are\n"
    "passed to Qt. The manual page d_pelmo(6) tells the rules, the keys and the card files.\n"};

}  // namespace

int main(int argc, char** argv) {
  // Tests whether a status is present, not its value, so a status of 0 also ends the program here,
  // before the application object exists.
  if (const auto status = platform::HandleCommandLine(argc, argv, Program, std::cout, std::cerr)) {
    return *status;
  }
  // Declared before application so that it is destroyed after it: Qt needs argc and argv to stay
  // valid throughout the application's life.
  platform::QtCommandLine qtCommandLine(argc, argv, platform::FolderStartedIn());
  platform::TApplication application(qtCommandLine.argc(), qtCommandLine.argv());
  application.SetDesktopIdentity(PELMO_APP_ID, ":/icon");
  application.CreateForm(pelmo::window::Form1);
  return application.Run();
}
