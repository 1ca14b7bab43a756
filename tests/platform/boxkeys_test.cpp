// The boxes' keys: what each key does to a question and to a message, whatever the toolkit.
#include <gtest/gtest.h>

#include "boxkeys.h"

namespace {

using platform::DialogKind;
using ui::BoxButton;
using ui::BoxKeyEffect;
using ui::Key;

// One modifier is held in each set and none in Plain, so a row tests a single modifier at a time.
// Plain is spelled out where a row has to reach the repeat argument behind it.
constexpr ui::Modifiers Plain{}, Shift{.shift = true}, Ctrl{.ctrl = true}, Alt{.alt = true},
    Meta{.meta = true};
// Dutch words: J and N besides Y.
constexpr ui::AnswerLetters Dutch{U'j', U'n'};

// The braces fill BoxKeyPress by position, so this order must match its fields. Keys other than
// Letter keep the letter 0.
ui::BoxKeyPress Press(Key key, char32_t letter = 0, ui::Modifiers held = {}, bool repeat = false) {
  return {key, letter, held, repeat};
}

// The focused button is the state before the key, and the effect is what BoxKey must return for
// it.
struct Row {
  const char* name;
  DialogKind kind;
  BoxButton focused;
  ui::BoxKeyPress press;
  BoxKeyEffect effect;
};

TEST(BoxKeyTest, EachKeyDoesWhatTheBoxesRuleSays) {
  // A message and an error have no No to give here: their rows expect Yes for the one button, OK,
  // as when Space presses it or Escape closes the box.
  const auto Q = DialogKind::Question, M = DialogKind::Message, E = DialogKind::Error;
  const auto None = BoxButton::None, Yes = BoxButton::Yes, No = BoxButton::No;
  // Rows that differ in one input pin down what decides. Tab gives FocusNext, with Shift
  // FocusPrevious, with Ctrl Leave; a repeated Tab still moves the focus, while a repeated Y or
  // Enter gives Take. Leave is expected only with Ctrl, Alt or Meta held; a key that merely does
  // nothing to the box gives Take.
  const Row rows[] = {
      {"Y answers yes", Q, No, Press(Key::Letter, U'y'), BoxKeyEffect::Yes},
      {"Shift+Y too", Q, No, Press(Key::Letter, U'Y', Shift), BoxKeyEffect::Yes},
      {"N answers no", Q, Yes, Press(Key::Letter, U'n'), BoxKeyEffect::No},
      {"the yes word's letter", Q, No, Press(Key::Letter, U'J'), BoxKeyEffect::Yes},
      {"another letter", Q, Yes, Press(Key::Letter, U'x'), BoxKeyEffect::Take},
      {"letters leave a message be", M, Yes, Press(Key::Letter, U'y'), BoxKeyEffect::Take},
      {"Enter, the focused No", Q, No, Press(Key::Enter), BoxKeyEffect::No},
      {"Enter, the focused Yes", Q, Yes, Press(Key::Enter), BoxKeyEffect::Yes},
      {"Enter, no focus: the default", Q, None, Press(Key::Enter), BoxKeyEffect::Yes},
      {"Space, the focused No", Q, No, Press(Key::Space), BoxKeyEffect::No},
      {"Space, no focus: nothing", Q, None, Press(Key::Space), BoxKeyEffect::Take},
      {"Space presses OK", E, Yes, Press(Key::Space), BoxKeyEffect::Yes},
      {"Escape: no way out of a question", Q, Yes, Press(Key::Escape), BoxKeyEffect::Take},
      {"Escape closes a message", M, Yes, Press(Key::Escape), BoxKeyEffect::Yes},
      {"Escape closes an error", E, None, Press(Key::Escape), BoxKeyEffect::Yes},
      {"Tab", Q, Yes, Press(Key::Tab), BoxKeyEffect::FocusNext},
      {"Shift+Tab", Q, Yes, Press(Key::Tab, 0, Shift), BoxKeyEffect::FocusPrevious},
      {"a held Tab walks on", Q, Yes, Press(Key::Tab, 0, Plain, true), BoxKeyEffect::FocusNext},
      {"a held Y answers once", Q, Yes, Press(Key::Letter, U'y', Plain, true), BoxKeyEffect::Take},
      {"a held Enter answers once", M, Yes, Press(Key::Enter, 0, Plain, true), BoxKeyEffect::Take},
      {"a cursor key", Q, Yes, Press(Key::Left), BoxKeyEffect::Take},
      {"Ctrl+Tab is the browser's", Q, Yes, Press(Key::Tab, 0, Ctrl), BoxKeyEffect::Leave},
      {"Ctrl+Enter", Q, Yes, Press(Key::Enter, 0, Ctrl), BoxKeyEffect::Leave},
      {"Alt+N", Q, Yes, Press(Key::Letter, U'n', Alt), BoxKeyEffect::Leave},
      {"Meta+Space", M, Yes, Press(Key::Space, 0, Meta), BoxKeyEffect::Leave},
  };
  for (const Row& row : rows) {
    // Every row uses the Dutch letters, so J passes through the yes word and Y although no Dutch
    // word has it. The row's name tells failures apart, and the loop goes on after one.
    EXPECT_EQ(ui::BoxKey(row.kind, Dutch, row.focused, row.press), row.effect) << row.name;
  }
}

TEST(BoxKeyTest, TheLettersAreThoseOfTheWordsShown) {
  for (const char* locale : {"nl_NL", "de_DE", "en_GB"}) {
    // The result is dereferenced unchecked, so a locale added to this list must have answer words.
    const ui::AnswerLetters letters = ui::LettersOf(*ui::FindAnswerWords(locale));
    const auto key = [&](char32_t letter) {
      return ui::BoxKey(DialogKind::Question, letters, BoxButton::Yes, Press(Key::Letter, letter));
    };
    // Only "en_GB" starts with e: there J belongs to neither word and gives Take, while in Dutch
    // and German it is the letter of Ja.
    EXPECT_EQ(key(U'j'), locale[0] == 'e' ? BoxKeyEffect::Take : BoxKeyEffect::Yes) << locale;
    EXPECT_EQ(key(U'y'), BoxKeyEffect::Yes) << locale;
    EXPECT_EQ(key(U'n'), BoxKeyEffect::No) << locale;
  }
  // Qt's translated words answer with their marked letters, also outside Latin-1 (Да, Нет).
  const ui::AnswerLetters russian{U'д', U'н'};
  // With no button focused, the Yes can come only from the letter.
  EXPECT_EQ(ui::BoxKey(DialogKind::Question, russian, BoxButton::None, Press(Key::Letter, U'д')),
            BoxKeyEffect::Yes);
}

}  // namespace
