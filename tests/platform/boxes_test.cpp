// The real boxes in the user's language: the question box's buttons read as Qt's own
// translations have them, and their letters answer as Y and N do.
#include "boxes.h"
#include "application.h"

#include <QApplication>
#include <QLocale>
#include <QPushButton>
#include <QTest>
#include <QTimer>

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
    return ShowBox(DialogKind::Question, "Wil jij nog een keer spelen?");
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

INSTANTIATE_TEST_SUITE_P(Languages, QuestionBoxTest,
                         testing::Values(Language{"nl_NL", "&Ja", "&Nee", 'j', 'n'},
                                         Language{"de_DE", "&Ja", "&Nein", 'j', 'n'},
                                         Language{"en_GB", "&Yes", "&No", 'y', 'n'}),
                         [](const auto& info) { return std::string(info.param.locale); });

}  // namespace
}  // namespace platform
