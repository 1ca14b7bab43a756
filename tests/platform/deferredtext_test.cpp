// Work put off until text is first needed (the program's fonts): it waits while a window is
// built and runs once, at whichever comes first of the window showing and a label's new caption.
#include <QFont>

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "application.h"
#include "formwindow.h"

namespace platform {
namespace {

struct FirstNeed {
  const char* name;
  std::function<void(TForm&, TLabel&)> act;
};

TEST(DeferredTextTest, RunsOnceAtTheFirstNeedForText) {
  const FirstNeed needs[] = {
      {"the window shows", [](TForm& form, TLabel&) { form.ShowAndFocus(); }},
      {"a new caption", [](TForm&, TLabel& label) { label.SetCaption("12/32"); }},
  };
  for (const FirstNeed& first : needs) {
    SCOPED_TRACE(first.name);
    int runs = 0;
    DeferUntilText([&runs] { ++runs; });
    TForm form;
    TLabel& label = form.Add<TLabel>("Label1", 10, 200, 52, 19, std::string(13, ' '),
                                     QFont(QStringLiteral("Liberation Sans")), QColor(255, 255, 0));
    form.Add<TButton>("Button1", 300, 200, 80, 25, "OK", QFont());
    form.SetPlacement(0, 0, 400, 300);
    EXPECT_EQ(runs, 0) << "while the window is built";

    first.act(form, label);
    EXPECT_EQ(runs, 1);
    for (const FirstNeed& later : needs) later.act(form, label);
    EXPECT_EQ(runs, 1) << "again at later needs";
  }
}

}  // namespace
}  // namespace platform
