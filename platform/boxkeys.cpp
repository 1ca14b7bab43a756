// The boxes' keys: Y and N, and the first letters of the words on a question's buttons,
// answer it; Enter presses the focused button, or else the default one (Yes, OK); Space
// presses the focused button only; Escape answers a message, never a question; Tab and
// Shift+Tab go round the buttons. A held key acts once.
#include "boxkeys.h"

namespace ui {

namespace {

char32_t Lower(char32_t c) { return c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c; }

BoxKeyEffect AnswerLetter(char32_t letter, AnswerLetters letters) {
  letter = Lower(letter);
  if (letter == 'y' || letter == letters.yes) return BoxKeyEffect::Yes;
  if (letter == 'n' || letter == letters.no) return BoxKeyEffect::No;
  return BoxKeyEffect::Take;
}

BoxKeyEffect Answer(bool yes) { return yes ? BoxKeyEffect::Yes : BoxKeyEffect::No; }

}  // namespace

BoxKeyEffect BoxKey(platform::DialogKind kind, AnswerLetters letters, BoxButton focused,
                    const BoxKeyPress& press) {
  if (press.modifiers.Command()) return BoxKeyEffect::Leave;
  if (press.key == Key::Tab) {
    return press.modifiers.shift ? BoxKeyEffect::FocusPrevious : BoxKeyEffect::FocusNext;
  }
  // The repeats of a key held down as the box opened must not answer it.
  if (press.repeat) return BoxKeyEffect::Take;
  const bool question = kind == platform::DialogKind::Question;
  switch (press.key) {
    case Key::Space:
      return focused == BoxButton::None ? BoxKeyEffect::Take : Answer(focused == BoxButton::Yes);
    case Key::Enter:
      return Answer(focused != BoxButton::No);
    case Key::Escape:  // a question has no way out but its answers
      return question ? BoxKeyEffect::Take : BoxKeyEffect::Yes;
    case Key::Letter:
      return question ? AnswerLetter(press.letter, letters) : BoxKeyEffect::Take;
    default:
      return BoxKeyEffect::Take;
  }
}

}  // namespace ui
