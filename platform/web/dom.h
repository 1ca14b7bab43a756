// The page's elements as the controls see them: each control owns one element, found by its
// designed name. Texts come in 8-bit (one byte a character) and go out as the page's UTF-8.
#pragma once

#include <string>

namespace platform::web::dom {

struct Rect {
  int left, top, width, height;
};

// The page's markup holds every designed control's element, built from the design at build
// time; a control finds its own by name. A page without it stops the start, saying which.
void Find(const std::string& id);

void Place(const std::string& id, int left, int top);
void SetHidden(const std::string& id, bool hidden);
void SetDisabled(const std::string& id, bool disabled);
void SetText(const std::string& id, const std::string& text);

// Gives the element the page's focus; an empty id leaves it where it is.
void Focus(const std::string& id);
// Draws the frame named `frame` around a rectangle, or hides it for nullptr.
void Frame(const std::string& frame, const Rect* around);
// A screen reader says the sentence.
void Speak(const std::string& text);
// The table shows; before this the page holds only what a box puts over it.
void Show();
// Sets the element to the control's whole state where it differs: hidden or not, greyed or not
// (NoDisabled for a control that is no button), and its text (nullptr for none).
inline constexpr int NoDisabled = -1;
void Claim(const std::string& id, bool hidden, int disabled, const std::string* text);
// The program has ended: the table goes and the page says so.
void End();

// Opens the page's box over the table: its kind ("question", "message" or "error"), the title
// above its text (none for a question), its text, and a question's two buttons' words.
void OpenBox(const char* kind, const std::string& title, const std::string& text,
             const std::string& yes, const std::string& no);
// The reader's language, as the browser gives it ("nl-NL"); empty where it gives none.
std::string Language();

// The 8-bit text as UTF-8.
std::string Utf8(const std::string& latin1);

}  // namespace platform::web::dom
