// The words on a question box's buttons, and the letters that answer it, in the languages the
// program speaks. Y and N answer in every language.
#pragma once

#include <string_view>

namespace ui {

struct AnswerWords {
  std::string_view language;  // two letters, as in "nl_NL" or "nl-BE"
  std::string_view yes, no;
  // The letters that answer besides Y and N: each word's first, lower case.
  char YesLetter() const { return Lower(yes.front()); }
  char NoLetter() const { return Lower(no.front()); }

 private:
  static char Lower(char c) { return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c; }
};

inline constexpr AnswerWords AnswerWordsTable[] = {
    {"nl", "Ja", "Nee"},
    {"de", "Ja", "Nein"},
    {"en", "Yes", "No"},
};

// The words for a locale or language tag ("de_DE", "nl-BE", "en"); nullptr for a language
// without its own.
inline const AnswerWords* FindAnswerWords(std::string_view locale) {
  const std::string_view language = locale.substr(0, 2);
  for (const AnswerWords& words : AnswerWordsTable) {
    if (words.language == language) return &words;
  }
  return nullptr;
}

}  // namespace ui
