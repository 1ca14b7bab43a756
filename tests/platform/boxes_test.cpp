// The real boxes: which window each belongs to, and the question box in the user's language,
// its buttons read as Qt's own translations have them and their letters answering as Y and N do.
#include "boxes.h"
#include "application.h"

#include <QApplication>
#include <QLocale>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <QTimer>
#include <QWindow>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace platform {
namespace {

struct Language {
  const char* locale;
  const char* yes;
  const char* no;
  char yesKey, noKey;
};
void PrintTo(const Language& l, std::ostream* os) { *os << l.locale; }

class QuestionBoxTest : public testing::TestWithParam<Language> {
 protected:
  ~QuestionBoxTest() override { InstallTranslations(QLocale(QLocale::English)); }

  // Opens the question box, notes its buttons' texts and answers it with `key`.
  bool Ask(char key) {
    QTimer::singleShot(0, [this, key] {
      QWidget* box = QApplication::activeModalWidget();
      if (!box) return;
      texts_.clear();
      for (QPushButton* button : box->findChildren<QPushButton*>()) {
        texts_.push_back(button->text().toStdString());
      }
      QTest::keyClick(box, key);
    });
    return ShowBox(DialogKind::Question, "Wil jij nog een keer spelen?", nullptr);
  }

  std::vector<std::string> texts_;
};

TEST_P(QuestionBoxTest, ButtonsSpeakTheLanguageAndTheirLettersAnswer) {
  const Language& l = GetParam();
  InstallTranslations(QLocale(QString::fromLatin1(l.locale)));
  EXPECT_TRUE(Ask(l.yesKey));
  EXPECT_EQ(texts_, (std::vector<std::string>{l.yes, l.no}));
  EXPECT_FALSE(Ask(l.noKey));
  EXPECT_TRUE(Ask('y')) << "Y answers Yes in every language";
  EXPECT_FALSE(Ask('n'));
}

// The boxes' rule through Qt's keys: Escape and another letter leave the question open, Tab
// goes to No, and Space presses it.
TEST_P(QuestionBoxTest, KeysGoThroughTheBoxesRule) {
  QTimer::singleShot(0, [] {
    QWidget* box = QApplication::activeModalWidget();
    if (!box) return;
    QWidget* focused = box->focusWidget() ? box->focusWidget() : box;
    QTest::keyClick(focused, Qt::Key_Escape);
    QTest::keyClick(focused, Qt::Key_X);
    EXPECT_TRUE(box->isVisible()) << "Escape or X answered the question";
    QTest::keyClick(focused, Qt::Key_Tab);
    QTest::keyClick(box->focusWidget(), Qt::Key_Space);
  });
  EXPECT_FALSE(ShowBox(DialogKind::Question, "Wil jij het programma sluiten?", nullptr));
}

INSTANTIATE_TEST_SUITE_P(Languages, QuestionBoxTest,
                         testing::Values(Language{"nl_NL", "&Ja", "&Nee", 'j', 'n'},
                                         Language{"de_DE", "&Ja", "&Nein", 'j', 'n'},
                                         Language{"en_GB", "&Yes", "&No", 'y', 'n'}),
                         [](const auto& info) { return std::string(info.param.locale); });

// What an open box shows of whose it is.
struct Belonging {
  QWidget* parent = nullptr;
  QWindow* transientParent = nullptr;
  QPoint centre;
};

class BoxOwnerTest : public testing::TestWithParam<DialogKind> {
 protected:
  BoxOwnerTest() { form.SetPlacement(40, 30, 400, 300); }

  // Opens a box of the kind for the form, as the application does, notes whose it is and
  // answers it with its first button.
  Belonging Show() {
    Belonging seen;
    QTimer::singleShot(0, [&seen] {
      QWidget* box = QApplication::activeModalWidget();
      if (!box) return;
      seen = {box->parentWidget(), box->windowHandle()->transientParent(),
              box->frameGeometry().center()};
      box->findChildren<QPushButton*>().value(0)->click();
    });
    ShowBox(GetParam(), "Wil jij het programma sluiten?", BoxOwner(&form));
    return seen;
  }

  TForm form;
};

TEST_P(BoxOwnerTest, ABoxBelongsToTheShownWindowActiveOrNot) {
  form.ShowAndFocus();
  QWidget other;  // takes the activation away from the form
  other.show();
  other.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&other));
  ASSERT_NE(QApplication::activeWindow(), &form.Widget());

  const Belonging seen = Show();
  EXPECT_EQ(seen.parent, &form.Widget());
  EXPECT_EQ(seen.transientParent, form.Widget().windowHandle());
}

TEST_P(BoxOwnerTest, ABoxStandsAloneCentredBeforeTheWindowShowsAndAfterItCloses) {
  const QPoint screenCentre = QGuiApplication::primaryScreen()->availableGeometry().center();
  for (const char* when : {"before the window shows", "after it closed"}) {
    const Belonging seen = Show();
    EXPECT_EQ(seen.parent, nullptr) << when;
    EXPECT_EQ(seen.transientParent, nullptr) << when;
    EXPECT_LE((seen.centre - screenCentre).manhattanLength(), 2) << when;
    form.ShowAndFocus();
    form.Close();
  }
}

std::string KindName(const testing::TestParamInfo<DialogKind>& info) {
  switch (info.param) {
    case DialogKind::Question:
      return "Question";
    case DialogKind::Message:
      return "Message";
    case DialogKind::Error:
      return "Error";
  }
  return "";
}

INSTANTIATE_TEST_SUITE_P(Kinds, BoxOwnerTest,
                         testing::Values(DialogKind::Question, DialogKind::Message,
                                         DialogKind::Error),
                         KindName);

// What an open box tells the window manager, and the title bar the toolkit draws, of what may
// be done to it; and what closing it does.
struct Frame {
  Qt::WindowFlags flags;
  QSize size, minimum, maximum;
  bool openAfterClose = false;
};

std::string Text(QSize size) {
  return std::to_string(size.width()) + " x " + std::to_string(size.height());
}

class BoxFrameTest : public testing::TestWithParam<DialogKind> {};

TEST_P(BoxFrameTest, ABoxKeepsItsSizeAndOnlyAMessageCloses) {
  const bool question = GetParam() == DialogKind::Question;
  Frame seen;
  QTimer::singleShot(0, [&seen] {
    QWidget* box = QApplication::activeModalWidget();
    if (!box) return;
    seen = {box->windowHandle()->flags(), box->size(), box->minimumSize(), box->maximumSize()};
    box->close();  // as the title bar's close box does
    seen.openAfterClose = box->isVisible();
    if (seen.openAfterClose) box->findChildren<QPushButton*>().value(0)->click();
  });
  EXPECT_TRUE(ShowBox(GetParam(), "Wil jij het programma sluiten?", nullptr));

  EXPECT_FALSE(seen.flags & Qt::WindowMaximizeButtonHint);
  EXPECT_FALSE(seen.flags & Qt::WindowMinimizeButtonHint);
  EXPECT_EQ(bool(seen.flags & Qt::WindowCloseButtonHint), !question);
  EXPECT_TRUE(seen.minimum == seen.maximum && seen.size == seen.minimum)
      << "the box is " << Text(seen.size) << ", and may be from " << Text(seen.minimum) << " to "
      << Text(seen.maximum);
  EXPECT_EQ(seen.openAfterClose, question) << "closed: a question is answered only Yes or No, "
                                              "a message's close answers it as OK does";
}

INSTANTIATE_TEST_SUITE_P(Kinds, BoxFrameTest,
                         testing::Values(DialogKind::Question, DialogKind::Message,
                                         DialogKind::Error),
                         KindName);

}  // namespace
}  // namespace platform
