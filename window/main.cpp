// d_pelmo: the card game against the computer.
#include "application.h"
#include "form1.h"

int main(int argc, char** argv) {
  platform::TApplication application(argc, argv);
  application.CreateForm(pelmo::window::Form1);
  return application.Run();
}
