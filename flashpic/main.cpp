// flashpic: shows a drawing for twenty seconds at each press of its button.
#include "Unit1.h"
#include "application.h"

int main(int argc, char** argv) {
  platform::TApplication application(argc, argv);
  application.CreateForm(flashpic::Form1);
  return application.Run();
}
