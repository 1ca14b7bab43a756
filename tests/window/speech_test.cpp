// What a screen reader is told of the game: the sentences it is given to say (notifications that
// show) and the card it is told has the focus, caught where Qt hands them to the screen reader's
// bridge. One pinned talon: the player holds H7 D8 C9 S10 HB DD, the computer H9 D7 C7 S7 CK HA,
// spades are trumps.
#include <QAccessible>
#include <QApplication>
#include <QPointer>
#include <QTest>
#include <QWidget>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <utility>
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

// The sentences a screen reader is given in the status bar, oldest first, each with its object.
std::vector<std::pair<QObject*, std::string>> Notifications(const platform::TControl& statusLine) {
  std::vector<std::pair<QObject*, std::string>> sentences;
  for (QObject* child : statusLine.Widget().children()) {
    QAccessibleInterface* object = QAccessible::queryAccessibleInterface(child);
    if (object && object->role() == QAccessible::Notification && !object->state().invisible) {
      sentences.emplace_back(child, object->text(QAccessible::Name).toStdString());
    }
  }
  return sentences;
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
  // What was said since the last look (after the newest sentence seen then; only the newest
  // few are kept).
  std::vector<std::string> Said() {
    const auto all = Notifications(*form_->Label3);
    auto from = std::find_if(all.begin(), all.end(),
                             [this](const auto& sentence) { return sentence.first == last_; });
    from = from == all.end() ? all.begin() : from + 1;
    std::vector<std::string> since;
    for (auto at = from; at != all.end(); ++at) since.push_back(at->second);
    if (!all.empty()) last_ = all.back().first;
    return since;
  }
  bool TheFocusOf(const platform::TControl* control) {
    return QAccessible::queryAccessibleInterface(
               &const_cast<platform::TControl*>(control)->Widget())
        ->state()
        .focused;
  }

  QPointer<QObject> last_;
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

// Every move says what it did. After the deal the talon goes on D9 D10 DB DK DA H8 ...
TEST_F(SpeechTest, EveryMoveIsSaid) {
  struct Move {
    const char* move;
    std::function<void()> act;
    std::vector<std::string> said;
  };
  const auto pick = [this](const char* card) {
    return [this, card] { form_->ImageNo(Card(card))->Click(); };
  };
  const auto press = [](platform::TButton* button) { return [button] { button->Click(); }; };
  const std::vector<Move> moves = {
      {"a picked card", pick("H7"), {"harten zeven gekozen"}},
      {"the computer beats", press(form_->Button2), {"harten negen"}},
      {"the attack ends, the computer leads",
       press(form_->Button5),
       {"kaarten afgelegd", "getrokken: ruiten tien", "Tegenspeler is aan de beurt!",
        "ruiten zeven"}},
      {"the player picks to beat", pick("D8"), {"ruiten acht gekozen"}},
      {"the computer throws in", press(form_->Button6), {"klaveren zeven"}},
      {"the player takes, the computer leads",
       press(form_->Button7),
       {"jij neemt de kaarten", "ruiten negen"}},
      {"a card that cannot beat", pick("C9"), {"klaveren negen gekozen"}},
      {"is refused", press(form_->Button6), {"deze kaart mag niet"}},
      {"the player picks to beat again", pick("D10"), {"ruiten tien gekozen"}},
      {"the player beats, the bout ends",
       press(form_->Button6),
       {"kaarten afgelegd", "Jij bent aan de beurt"}},
      {"the player picks a trump", pick("S10"), {"schoppen tien gekozen"}},
      {"the computer cannot beat it", press(form_->Button2), {"niet geslagen"}},
      {"the computer takes", press(form_->Button5), {"tegenspeler neemt de kaarten"}},
  };
  Deal();
  Said();
  for (const Move& move : moves) {
    move.act();
    EXPECT_EQ(Said(), move.said) << move.move;
  }
}

TEST_F(SpeechTest, TheCardUnderTheCursorHasTheScreenReadersFocus) {
  Deal();
  Press(Qt::Key_Right);
  EXPECT_TRUE(TheFocusOf(form_->ImageNo(Card("H7"))));
  Press(Qt::Key_End);
  EXPECT_FALSE(TheFocusOf(form_->ImageNo(Card("H7"))));
  EXPECT_TRUE(TheFocusOf(form_->ImageNo(Card("DD"))));
  EXPECT_TRUE(form_->Button1->Widget().hasFocus()) << "the keyboard focus stays on its button";
  EXPECT_EQ(Said().size(), 3u) << "the cursor itself says no sentences";
  QTest::mouseClick(&form_->ImageNo(Card("C9"))->Widget(), Qt::LeftButton);
  EXPECT_FALSE(TheFocusOf(form_->ImageNo(Card("DD")))) << "a mouse click takes the cursor away";
  EXPECT_EQ(Said(), std::vector<std::string>{"klaveren negen gekozen"});
}

TEST_F(SpeechTest, OnlyTheNewestSentencesAreKept) {
  for (int i = 0; i < 40; ++i) form_->Announce("zin " + std::to_string(i));
  const auto kept = Notifications(*form_->Label3);
  ASSERT_EQ(kept.size(), 16u);
  EXPECT_EQ(kept.back().second, "zin 39");
}

}  // namespace
}  // namespace pelmo_test
