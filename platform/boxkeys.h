// A box's keys, the same for every toolkit: the toolkit hands a key in and carries out what
// the rule says.
#pragma once

#include "answerwords.h"
#include "dialogs.h"
#include "keyfocus.h"

namespace ui {

// The box's button that has the focus; a message's OK counts as Yes.
enum class BoxButton { None, Yes, No };

enum class BoxKeyEffect {
  Leave,  // not the box's: the browser's or the desktop's own, but it presses no button
  Take,   // the box takes the key and does nothing with it
  Yes,    // answers Yes (a message's OK)
  No,     // answers No
  FocusNext,
  FocusPrevious,
};

// The letters that answer a question besides Y and N, lower case: those of the words its
// buttons show (J and N for "Ja" and "Nee").
struct AnswerLetters {
  char32_t yes = 0, no = 0;
};
inline AnswerLetters LettersOf(const AnswerWords& words) {
  return {static_cast<unsigned char>(words.YesLetter()),
          static_cast<unsigned char>(words.NoLetter())};
}

struct BoxKeyPress {
  Key key = Key::Other;
  char32_t letter = 0;  // for Key::Letter: the key's character
  Modifiers modifiers;
  bool repeat = false;
};

// What a key does to the open box of the kind, with the focused button.
BoxKeyEffect BoxKey(platform::DialogKind kind, AnswerLetters letters, BoxButton focused,
                    const BoxKeyPress& press);

}  // namespace ui
