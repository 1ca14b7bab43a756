// flashpic: shows a drawing for twenty seconds at each press of its button.
#include <iostream>

#include "application.h"
#include "commandline.h"
#include "flashpicform.h"

namespace {

const platform::ProgramInfo Program{
    "flashpic", PELMO_VERSION,
    "Opens a window with one button; each press shows a drawing for twenty seconds,\n"
    "during which the program reacts to nothing.\n"
    "\n"
    "Options:\n"
    "  --help       show this help and end\n"
    "  --version    show the version and end\n"
    "Qt's own options, such as -platform NAME, -style NAME and -display DISPLAY, are\n"
    "passed to Qt. See flashpic(1).\n"};

}  // namespace

int main(int argc, char** argv) {
  // Help and version end with 0, an unknown option, a stray argument or a missing value with 2; an
  // empty optional goes on to the window. The check must stay ahead of TApplication, because
  // bringing Qt up ends the program where there is no display.
  if (const auto status = platform::HandleCommandLine(argc, argv, Program, std::cout, std::cerr)) {
    return *status;
  }
  platform::TApplication application(argc, argv);
  application.SetDesktopIdentity(PELMO_APP_ID, ":/icon");
  application.CreateForm(flashpic::Form1);
  return application.Run();
}
