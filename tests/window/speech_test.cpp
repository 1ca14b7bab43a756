// What a screen reader is told of the game: the sentences it is given to say (notifications that
// show) and the card it is told has the focus, caught where Qt hands them to the screen reader's
// bridge. One pinned talon: the player holds H7 D8 C9 S10 HB DD, the computer H9 D7 C7 S7 CK HA,
// spades are trumps.
#include <QAccessible>
#include <QApplication>
#include <QTest>
#include <QWidget>

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "cards.h"
#include "dialogs.h"
#include "form1.h"
#include "state_guard.h"

#include "gamestate.h"
#include "startup.h"

namespace pelmo_test {
namespace {

using namespace pelmo;
using window::TForm1;

// The sentences a screen reader is given in the status bar, oldest first.
std::vector<std::string> Notifications(const platform::TControl& statusLine) {
  std::vector<std::string> names;
  for (QObject* child : statusLine.Widget().children()) {
    QAccessibleInterface* object = QAccessible::queryAccessibleInterface(child);
    if (object && object->role() == QAccessible::Notification && !object->state().invisible) {
      names.push_back(object->text(QAccessible::Name).toStdString());
    }
  }
  return names;
}

class SpeechTest : public testing::Test {
 protected:
  SpeechTest() {
    BindPictures();
    LoadStandardDeck();
    SetInitialValues();
    DisablePlayButtons();
    form_->ShowAndFocus();
    form_->Widget().activateWindow();
    QApplication::processEvents();
  }

  void Deal() {
    PinnedTalon talon(TalonOf(Cards({"H7", "D8", "C9", "S10", "HB", "DD",  //
                                     "H9", "D7", "C7", "S7", "CK", "HA"}),
                              Card("SA")));
    form_->Button1->Click();
  }
  void Press(Qt::Key key) {
    QWidget& window = form_->Widget();
    QTest::keyClick(window.focusWidget() ? window.focusWidget() : &window, key);
  }
  // What was said since the last look.
  std::vector<std::string> Said() {
    const std::vector<std::string> all = Notifications(*form_->Label3);
    std::vector<std::string> since(all.begin() + std::min(seen_, all.size()), all.end());
    seen_ = all.size();
    return since;
  }
  bool TheFocusOf(const platform::TControl* control) {
    return QAccessible::queryAccessibleInterface(
               &const_cast<platform::TControl*>(control)->Widget())
        ->state()
        .focused;
  }

  std::size_t seen_ = 0;
  GameStateGuard guard_;
  platform::ScopedDialogResponder responder_{
      [](platform::DialogKind, const std::string&) { return false; }};
  std::unique_ptr<TForm1> form_ = std::make_unique<TForm1>();
};

TEST_F(SpeechTest, TheDealSaysTheTrumpAndTheHand) {
  Deal();
  EXPECT_EQ(Said(), (std::vector<std::string>{
                        "troef schoppen",
                        "harten zeven, ruiten acht, klaveren negen, schoppen tien, harten boer, "
                        "ruiten vrouw",
                        "Jij bent aan de beurt!"}));
}

TEST_F(SpeechTest, EveryCardTheComputerLaysIsSaidWhenItIsLaid) {
  Deal();
  Said();
  form_->ImageNo(Card("H7"))->Click();
  EXPECT_TRUE(Said().empty()) << "choosing a card says nothing";
  form_->Button2->Click();
  EXPECT_EQ(Said(), std::vector<std::string>{"harten negen"}) << "the computer beats";
  form_->Button5->Click();
  EXPECT_EQ(Said(), (std::vector<std::string>{"Tegenspeler is aan de beurt!", "ruiten zeven"}))
      << "the computer leads";
  form_->ImageNo(Card("D8"))->Click();
  form_->Button6->Click();
  EXPECT_EQ(Said(), std::vector<std::string>{"klaveren zeven"}) << "and throws in";
}

TEST_F(SpeechTest, TheCardUnderTheCursorHasTheScreenReadersFocus) {
  Deal();
  Press(Qt::Key_Right);
  EXPECT_TRUE(TheFocusOf(form_->ImageNo(Card("H7"))));
  Press(Qt::Key_End);
  EXPECT_FALSE(TheFocusOf(form_->ImageNo(Card("H7"))));
  EXPECT_TRUE(TheFocusOf(form_->ImageNo(Card("DD"))));
  EXPECT_TRUE(form_->Button1->Widget().hasFocus()) << "the keyboard focus stays on its button";
  QTest::mouseClick(&form_->ImageNo(Card("C9"))->Widget(), Qt::LeftButton);
  EXPECT_FALSE(TheFocusOf(form_->ImageNo(Card("DD")))) << "a mouse click takes the cursor away";
  EXPECT_TRUE(Said().size() == 3u) << "the cursor itself says no sentences";
}

TEST_F(SpeechTest, OnlyTheNewestSentencesAreKept) {
  for (int i = 0; i < 40; ++i) form_->Announce("zin " + std::to_string(i));
  const std::vector<std::string> kept = Notifications(*form_->Label3);
  ASSERT_EQ(kept.size(), 16u);
  EXPECT_EQ(kept.back(), "zin 39");
}

}  // namespace
}  // namespace pelmo_test
