// A held key acts once: in a real question box the auto-repeat of an answer key answers
// nothing, and only a fresh press does; on a button a held Return presses it once.
#include "heldkeys.h"

#include <QApplication>
#include <QLocale>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "application.h"
#include "boxes.h"
#include "formwindow.h"

namespace platform {
namespace {

struct Held {
  Qt::Key key;
  const char* text;
};

// Presses the key once on the widget, auto-repeated, as a held key comes after its first press.
void Repeat(QWidget* widget, const Held& held) {
  const QString text = QString::fromLatin1(held.text);
  for (int i = 0; i < 5; ++i) {
    QTest::simulateEvent(widget, true, held.key, Qt::NoModifier, text, true);
  }
  QTest::simulateEvent(widget, false, held.key, Qt::NoModifier, text, true);
}

TEST(HeldKeysTest, AQuestionBoxTakesOnlyAFreshPress) {
  IgnoreHeldKeys();
  InstallTranslations(QLocale(QStringLiteral("nl_NL")));  // J answers Ja as well as Y
  const std::vector<Held> held = {
      {Qt::Key_Y, "y"},      {Qt::Key_J, "j"},     {Qt::Key_N, "n"},    {Qt::Key_Return, "\r"},
      {Qt::Key_Enter, "\r"}, {Qt::Key_Space, " "}, {Qt::Key_Escape, ""}};
  bool openThroughout = false;
  QTimer::singleShot(0, [&] {
    QWidget* box = QApplication::activeModalWidget();
    ASSERT_NE(box, nullptr);
    for (const Held& h : held) {
      Repeat(box->focusWidget() ? box->focusWidget() : box, h);
      if (QApplication::activeModalWidget() != box) return;
    }
    openThroughout = true;
    QTest::keyClick(box, Qt::Key_N);
  });
  EXPECT_FALSE(ShowBox(DialogKind::Question, "Wil jij het programma sluiten?", nullptr));
  EXPECT_TRUE(openThroughout) << "a held key answered the box";
  InstallTranslations(QLocale(QLocale::English));
}

TEST(HeldKeysTest, AHeldReturnPressesAButtonOnce) {
  IgnoreHeldKeys();
  TForm form;
  TButton& button = form.Add<TButton>("Button1", 10, 10, 80, 25, "werpen", QFont());
  int clicks = 0;
  button.SetOnClick([&] { ++clicks; });
  form.ShowAndFocus();
  QTest::simulateEvent(&button.Widget(), true, Qt::Key_Return, Qt::NoModifier, "\r", false);
  Repeat(&button.Widget(), {Qt::Key_Return, "\r"});
  EXPECT_EQ(clicks, 1);
  // An X server's repeat that Qt took for a release and a fresh press: both at one moment.
  for (QEvent::Type type : {QEvent::KeyRelease, QEvent::KeyPress}) {
    QKeyEvent event(type, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"));
    event.setTimestamp(1000);
    QApplication::sendEvent(&button.Widget(), &event);
  }
  EXPECT_EQ(clicks, 1) << "a press at the moment of the release";
  QTest::keyClick(&button.Widget(), Qt::Key_Return);
  EXPECT_EQ(clicks, 2) << "a fresh press";
}

}  // namespace
}  // namespace platform
