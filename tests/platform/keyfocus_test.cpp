// The window's keyboard rule on its own, with plain buttons: each row a row of buttons, the one
// with the focus, a key, and what the key does.
#include "keyfocus.h"

#include <gtest/gtest.h>

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "answerwords.h"
#include "plain_controls.h"

namespace {

using pelmo_test::PlainButton;
using pelmo_test::PlainImage;
using ui::CursorKey;
using ui::Key;
using ui::Modifiers;

// Runs the keyboard rule on plain buttons, with no toolkit window. A Row makes its buttons from a
// string of states and gives the rule a function that lists them in order. The table of cases sets
// the focus, sends one key and compares the whole outcome, and the tests after it take one Row
// through several steps to check what is remembered between keys. The last two tests, on repeats
// and answer words, need no buttons.
constexpr Modifiers None{}, Shift{true}, Ctrl{false, true}, Alt{false, false, true},
    Meta{false, false, false, true};
constexpr int Cancel = 3;  // in the middle of the tab order, as the game's is
// Stands for no focus and for no button pressed alike, and is what IndexOf gives for a null
// pointer.
constexpr int NoButton = -1;

// Five buttons in tab order, each 'o' (can be pressed), 'g' (greyed) or 'h' (hidden).
class Row {
 public:
  // The buttons are made at their final number and none is added later, so pointers to them stay
  // valid. A string needs at least four states, because the cancel button is taken at index 3.
  explicit Row(const std::string& states) : buttons_(states.size()) {
    for (std::size_t i = 0; i < states.size(); ++i) {
      buttons_[i].name = "Button" + std::to_string(i + 1);
      buttons_[i].enabled = states[i] != 'g';
      buttons_[i].visible = states[i] != 'h';
    }
    keyboard_.SetCancelButton(&buttons_[Cancel]);
  }

  // Puts the focus on the button as a press of the mouse does, whatever its state now.
  void FocusOn(int index, const std::string& states) {
    if (index == NoButton) return;
    // A mouse press moves the focus only to a button that can be pressed. The button is therefore
    // made pressable for the moment of the press and then given its state back, which is how a
    // greyed or hidden button comes to hold the focus.
    buttons_[index].enabled = buttons_[index].visible = true;
    keyboard_.MousePress(&buttons_[index]);
    buttons_[index].enabled = states[index] != 'g';
    buttons_[index].visible = states[index] != 'h';
  }
  // Compares addresses, not names or states, so it finds exactly the button the rule points to.
  int IndexOf(const ui::Button* button) const {
    for (std::size_t i = 0; i < buttons_.size(); ++i) {
      if (&buttons_[i] == button) return static_cast<int>(i);
    }
    return NoButton;
  }

  ui::KeyboardFocus& Keyboard() { return keyboard_; }
  PlainButton& operator[](int index) { return buttons_[index]; }

 private:
  // Declared before the keyboard, which keeps a pointer to one of these buttons and a function
  // that reads them through this. A Row must therefore stay where it was made: a copy's keyboard
  // would still look at the first Row's buttons.
  std::vector<PlainButton> buttons_;
  ui::KeyboardFocus keyboard_{[this] {
    std::vector<ui::Button*> buttons;
    for (PlainButton& button : buttons_) buttons.push_back(&button);
    return buttons;
  }};
};

// The focus and press fields are indexes into states, counted from 0. An empty cursor means the
// key goes to no cursor handler. A key counts as taken unless the row says otherwise, so only the
// keys left to the toolkit spell out false.
struct Case {
  const char* what;
  const char* states;
  int focus;
  Key key;
  Modifiers modifiers;
  int newFocus;
  int press;
  std::optional<CursorKey> cursor;
  bool taken = true;
};

// In "oghoo" Tab from 0 passes the greyed 1 and the hidden 2 and lands on 3. In "ggghh" there is
// nowhere to go, so the focus stays on 1, yet the key is still taken. That is the general line: a
// key the rule knows is taken even when it does nothing, as Shift+Enter and Down are, while one
// with Ctrl, Alt or Meta is left to the toolkit.
const Case Cases[] = {
    // Tab and Shift+Tab over the buttons that can be pressed, round the ends.
    {"Tab to the next", "ooooo", 0, Key::Tab, None, 1, NoButton, {}},
    {"Shift+Tab round the start", "ooooo", 0, Key::Tab, Shift, 4, NoButton, {}},
    {"Tab round the end", "ooooo", 4, Key::Tab, None, 0, NoButton, {}},
    {"Tab skips greyed and hidden", "oghoo", 0, Key::Tab, None, 3, NoButton, {}},
    {"Shift+Tab skips them too", "oghoo", 3, Key::Tab, Shift, 0, NoButton, {}},
    {"Tab goes on from a greyed focus", "gogoo", 0, Key::Tab, None, 1, NoButton, {}},
    {"Tab goes on from a hidden focus", "hohoo", 2, Key::Tab, None, 3, NoButton, {}},
    {"Tab round to itself", "ogghh", 0, Key::Tab, None, 0, NoButton, {}},
    {"Tab with none to go to", "ggghh", 1, Key::Tab, None, 1, NoButton, {}},
    {"Tab with no focus: the first", "hgooo", NoButton, Key::Tab, None, 2, NoButton, {}},
    {"Shift+Tab with no focus: the last", "ooogh", NoButton, Key::Tab, Shift, 2, NoButton, {}},
    {"Ctrl+Tab is the browser's", "ooooo", 0, Key::Tab, Ctrl, 0, NoButton, {}, false},
    {"Alt+Tab is the desktop's", "ooooo", 0, Key::Tab, Alt, 0, NoButton, {}, false},
    {"Meta+Tab is the desktop's", "ooooo", 0, Key::Tab, Meta, 0, NoButton, {}, false},
    // Space and Enter press the focused button while it can be pressed.
    {"Space", "ooooo", 2, Key::Space, None, 2, 2, {}},
    {"Shift+Space", "ooooo", 2, Key::Space, Shift, 2, 2, {}},
    {"Space on greyed", "oogoo", 2, Key::Space, None, 2, NoButton, {}},
    {"Space on hidden", "oohoo", 2, Key::Space, None, 2, NoButton, {}},
    {"Space with no focus", "ooooo", NoButton, Key::Space, None, NoButton, NoButton, {}},
    {"Enter", "ooooo", 1, Key::Enter, None, 1, 1, {}},
    {"Shift+Enter", "ooooo", 1, Key::Enter, Shift, 1, NoButton, {}},
    {"Ctrl+Enter", "ooooo", 1, Key::Enter, Ctrl, 1, NoButton, {}, false},
    {"Alt+Space", "ooooo", 1, Key::Space, Alt, 1, NoButton, {}, false},
    {"Enter on greyed", "ogooo", 1, Key::Enter, None, 1, NoButton, {}},
    // Escape presses the cancel button, wherever the focus is.
    {"Escape", "ooooo", 0, Key::Escape, None, 0, Cancel, {}},
    {"Escape from a greyed focus", "gooog", 0, Key::Escape, None, 0, Cancel, {}},
    {"Escape, cancel greyed", "ooogo", 0, Key::Escape, None, 0, NoButton, {}},
    {"Escape, cancel hidden", "oooho", 0, Key::Escape, None, 0, NoButton, {}},
    {"Shift+Escape", "ooooo", 0, Key::Escape, Shift, 0, NoButton, {}},
    {"Ctrl+Escape", "ooooo", 0, Key::Escape, Ctrl, 0, NoButton, {}, false},
    // The cursor keys go to the window's cursor, plain only; Down never.
    {"Left", "ooooo", 1, Key::Left, None, 1, NoButton, CursorKey::Left},
    {"Right", "ooooo", 1, Key::Right, None, 1, NoButton, CursorKey::Right},
    {"Home", "ghooo", 0, Key::Home, None, 0, NoButton, CursorKey::Home},
    {"End", "ooooo", NoButton, Key::End, None, NoButton, NoButton, CursorKey::End},
    {"Up", "ooooo", 1, Key::Up, None, 1, NoButton, CursorKey::Up},
    {"Down", "ooooo", 1, Key::Down, None, 1, NoButton, {}},
    {"Shift+Left", "ooooo", 1, Key::Left, Shift, 1, NoButton, {}},
    {"Ctrl+Up", "ooooo", 1, Key::Up, Ctrl, 1, NoButton, {}, false},
    {"Alt+Left is the browser's Back", "ooooo", 1, Key::Left, Alt, 1, NoButton, {}, false},
    // Any other key, and any with Ctrl, Alt or Meta, is the toolkit's.
    {"a letter", "ooooo", 1, Key::Letter, None, 1, NoButton, {}, false},
    {"another key", "ooooo", 1, Key::Other, None, 1, NoButton, {}, false},
};

TEST(KeyboardFocusTest, EachKeyMovesThePressesOrGoesToTheCursor) {
  for (const Case& c : Cases) {
    SCOPED_TRACE(c.what);
    const std::string states = c.states;
    // A new Row for each case, so no focus or state carries over from the one before.
    Row row(states);
    row.FocusOn(c.focus, states);
    const auto outcome = row.Keyboard().KeyPress(c.key, c.modifiers);
    EXPECT_EQ(row.IndexOf(row.Keyboard().Focused()), c.newFocus);
    EXPECT_EQ(row.IndexOf(outcome.press), c.press);
    EXPECT_EQ(outcome.cursor, c.cursor);
    EXPECT_EQ(outcome.taken, c.taken);
    // Worked out from the two indexes instead of listed in the table. When Tab comes round to its
    // own button, 0 to 0, this expects no move although the key was taken.
    EXPECT_EQ(outcome.moved, c.newFocus != c.focus);
  }
}

TEST(KeyboardFocusTest, TheFocusStaysOnItsButtonThroughGreyAndHiding) {
  Row row("ooooo");
  row.Keyboard().FocusFirstButton();
  ASSERT_EQ(row.IndexOf(row.Keyboard().Focused()), 0);
  row[0].enabled = false;
  EXPECT_EQ(row.IndexOf(row.Keyboard().Focused()), 0);
  // The outcome's press is a pointer, null when the key presses nothing. The focus is still on the
  // button here; only the press is withheld.
  EXPECT_FALSE(row.Keyboard().KeyPress(Key::Space, None).press) << "greyed";
  row[0].enabled = true;
  row[0].visible = false;
  EXPECT_FALSE(row.Keyboard().KeyPress(Key::Enter, None).press) << "hidden";
  row[0].visible = true;
  EXPECT_EQ(row.IndexOf(row.Keyboard().KeyPress(Key::Space, None).press), 0) << "back again";
}

TEST(KeyboardFocusTest, TheFirstButtonThatCanBePressedTakesTheFocus) {
  // Index 0 is hidden and 1 greyed, so 2 is the first that can be pressed.
  Row row("hgoho");
  row.Keyboard().FocusFirstButton();
  EXPECT_EQ(row.IndexOf(row.Keyboard().Focused()), 2);
  Row none("hgghg");
  none.Keyboard().FocusFirstButton();
  // When no button can be pressed the focus stays empty and does not fall back on a greyed or
  // hidden one.
  EXPECT_EQ(none.Keyboard().Focused(), nullptr);
}

TEST(KeyboardFocusTest, AMousePressFocusesOnlyAButtonThatCanBePressed) {
  Row row("oghoo");
  row.Keyboard().FocusFirstButton();
  PlainImage card;
  // A press may land on a control that is no button, or on nothing. Neither takes the focus away
  // from the button that has it.
  EXPECT_FALSE(row.Keyboard().MousePress(&card));
  EXPECT_FALSE(row.Keyboard().MousePress(nullptr));
  EXPECT_FALSE(row.Keyboard().MousePress(&row[1])) << "greyed";
  EXPECT_FALSE(row.Keyboard().MousePress(&row[2])) << "hidden";
  EXPECT_EQ(row.IndexOf(row.Keyboard().Focused()), 0);
  // The result tells whether the focus moved, not whether the button could be pressed, so a press
  // on the button that already has it gives false.
  EXPECT_FALSE(row.Keyboard().MousePress(&row[0])) << "already there";
  EXPECT_TRUE(row.Keyboard().MousePress(&row[4]));
  EXPECT_EQ(row.IndexOf(row.Keyboard().Focused()), 4);
}

// The focus frame shows where the focus is from the first showing, or from Tab or a cursor
// key, until a mouse press; around a greyed button too, never around a hidden one.
TEST(KeyboardFocusTest, TheFocusFrameFollowsTheKeyboardAndTheMouse) {
  Row row("ooooo");
  row.Keyboard().FocusFirstButton();
  EXPECT_EQ(row.Keyboard().FramedButton(), &row[0]);
  // The press hides the frame without moving the focus, which stays on the first button. This is
  // the starting point for seeing which keys bring the frame back.
  row.Keyboard().MousePress(nullptr);
  EXPECT_EQ(row.Keyboard().FramedButton(), nullptr);
  row.Keyboard().KeyPress(Key::Space, None);
  EXPECT_EQ(row.Keyboard().FramedButton(), nullptr) << "Space shows no frame";
  row.Keyboard().KeyPress(Key::Tab, Ctrl);
  EXPECT_EQ(row.Keyboard().FramedButton(), nullptr) << "Ctrl+Tab is the browser's";
  for (Key key : {Key::Tab, Key::Down, Key::Left}) {
    // Hides the frame before each key, or the one that Tab brought back would hide a failure of
    // Down or Left. Those two do nothing else with Shift held, but still count as use of the
    // keyboard.
    row.Keyboard().MousePress(nullptr);
    row.Keyboard().KeyPress(key, Shift);
    EXPECT_NE(row.Keyboard().FramedButton(), nullptr) << "also with Shift";
  }
  const ui::Button* framed = row.Keyboard().FramedButton();
  ASSERT_NE(framed, nullptr);
  // Shift+Tab took the focus from 0 round to 4, and the two keys after it left it there, so this
  // is the last button. It is reached by its index because the framed pointer is const.
  row[row.IndexOf(framed)].enabled = false;
  EXPECT_EQ(row.Keyboard().FramedButton(), framed) << "greyed";
  row[row.IndexOf(framed)].visible = false;
  EXPECT_EQ(row.Keyboard().FramedButton(), nullptr) << "hidden";

  PlainImage card;
  // The same visibility rule for a control that is no button: it gives back the control itself
  // while that is visible and null otherwise, so a caller may pass null too.
  EXPECT_EQ(ui::KeyboardFocus::FramedMark(&card), &card);
  card.visible = false;
  EXPECT_EQ(ui::KeyboardFocus::FramedMark(&card), nullptr);
  EXPECT_EQ(ui::KeyboardFocus::FramedMark(nullptr), nullptr);
}

TEST(KeyboardFocusTest, OnlyTheKeysThatPressAnswerOrPickIgnoreTheirRepeats) {
  // A held key of this group would press, answer or pick again with each repeat. Up belongs here
  // although it is a cursor key, while the other cursor keys may repeat so that holding one moves
  // on.
  for (Key key : {Key::Space, Key::Enter, Key::Escape, Key::Up, Key::Letter}) {
    EXPECT_TRUE(ui::RepeatIgnored(key)) << static_cast<int>(key);
  }
  for (Key key : {Key::Tab, Key::Left, Key::Right, Key::Home, Key::End, Key::Down, Key::Other}) {
    EXPECT_FALSE(ui::RepeatIgnored(key)) << static_cast<int>(key);
  }
}

TEST(AnswerWordsTest, EachLanguageHasItsWordsAndLetters) {
  // Hides the class Row above within this test. The letter is lower case although the word starts
  // with a capital: "Ja" gives 'j'.
  struct Row {
    const char* locale;
    const char* yes;
    const char* no;
    char yesLetter;
  };
  // The locale names come with an underscore, with a hyphen and with no region at all, and each
  // must still find its language.
  for (const Row& row : {Row{"nl_NL", "Ja", "Nee", 'j'}, Row{"de-AT", "Ja", "Nein", 'j'},
                         Row{"en", "Yes", "No", 'y'}}) {
    const ui::AnswerWords* words = ui::FindAnswerWords(row.locale);
    ASSERT_NE(words, nullptr) << row.locale;
    EXPECT_EQ(words->yes, row.yes);
    EXPECT_EQ(words->no, row.no);
    EXPECT_EQ(words->YesLetter(), row.yesLetter);
    EXPECT_EQ(words->NoLetter(), 'n');
  }
  // An unknown language gives null and no default words. The single "n" must not pass for the
  // start of "nl".
  for (const char* other : {"fr_FR", "C", "", "n"}) {
    EXPECT_EQ(ui::FindAnswerWords(other), nullptr) << other;
  }
}

}  // namespace
