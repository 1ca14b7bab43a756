// Every call from the program into the page: each handed on to the page's script, the object
// Page (platform/web/page/; its members are the ones called here).
#include "dom.h"

#include <emscripten.h>

#include <cstdlib>

#include "latin1.h"

namespace platform::web::dom {

namespace {

// clang-format off
EM_JS(void, JsFind, (const char* id), { Page.find(UTF8ToString(id)); });
// Numbers cross as they are, but a string arrives as an address in the program's memory.
// UTF8ToString makes a script string of it, which stays valid after the C++ buffer is gone.
EM_JS(void, JsPlace, (const char* id, int left, int top), {
  Page.place(UTF8ToString(id), left, top);
});
EM_JS(void, JsSetHidden, (const char* id, int hidden), {
  Page.setHidden(UTF8ToString(id), !!hidden);
});
EM_JS(void, JsSetDisabled, (const char* id, int disabled), {
  Page.setDisabled(UTF8ToString(id), !!disabled);
});
EM_JS(void, JsSetText, (const char* id, const char* text), {
  Page.setText(UTF8ToString(id), UTF8ToString(text));
});
EM_JS(void, JsFocus, (const char* id), { Page.focus(UTF8ToString(id)); });
EM_JS(void, JsFrame, (const char* frame, int shown, int left, int top, int width, int height), {
  Page.frame(UTF8ToString(frame), shown ? [left, top, width, height] : null);
});
EM_JS(void, JsSpeak, (const char* text), { Page.speak(UTF8ToString(text)); });
EM_JS(void, JsShow, (), { Page.show(); });
// Both optional values become null for the page: disabled -1 gives null, 0 false and 1 true. The
// text's pointer is tested first because UTF8ToString turns a null pointer into "", which would
// look like an empty caption.
EM_JS(void, JsClaim, (const char* id, int hidden, int disabled, const char* text), {
  Page.claim(UTF8ToString(id), !!hidden, disabled < 0 ? null : !!disabled,
             text ? UTF8ToString(text) : null);
});
EM_JS(void, JsEnd, (), { Page.end(); });
EM_JS(void, JsOpenBox, (const char* kind, const char* title, const char* text,
                        const char* yes, const char* no), {
  Page.box(UTF8ToString(kind), UTF8ToString(title), UTF8ToString(text),
           UTF8ToString(yes), UTF8ToString(no));
});
// allocateUTF8 takes the memory from malloc, so the caller must free it.
EM_JS(char*, JsLanguage, (), {
  return allocateUTF8(navigator.language || "");
});
// clang-format on

}  // namespace

// Bytes above 127 grow to two: 0xE9 (é) becomes 0xC3 0xA9.
std::string Utf8(const std::string& latin1) { return platform::Latin1ToUtf8(latin1); }

void Find(const std::string& id) { JsFind(id.c_str()); }

void Place(const std::string& id, int left, int top) { JsPlace(id.c_str(), left, top); }
void SetHidden(const std::string& id, bool hidden) { JsSetHidden(id.c_str(), hidden); }
void SetDisabled(const std::string& id, bool disabled) { JsSetDisabled(id.c_str(), disabled); }
void SetText(const std::string& id, const std::string& text) {
  // The converted temporary lives until the end of the full expression, so its pointer holds
  // throughout the call. The id goes unconverted and must already be valid UTF-8, as plain ASCII
  // names are.
  JsSetText(id.c_str(), Utf8(text).c_str());
}
void Focus(const std::string& id) { JsFocus(id.c_str()); }

void Frame(const std::string& frame, const Rect* around) {
  // With shown 0 the script passes null and never reads the four zeros.
  if (!around) return JsFrame(frame.c_str(), 0, 0, 0, 0, 0);
  JsFrame(frame.c_str(), 1, around->left, around->top, around->width, around->height);
}

void Speak(const std::string& text) { JsSpeak(Utf8(text).c_str()); }
void Show() { JsShow(); }
void End() { JsEnd(); }

void Claim(const std::string& id, bool hidden, int disabled, const std::string* text) {
  JsClaim(id.c_str(), hidden, disabled, text ? Utf8(*text).c_str() : nullptr);
}

void OpenBox(const char* kind, const std::string& title, const std::string& text,
             const std::string& yes, const std::string& no) {
  // Title and text are 8-bit and get converted; the two button words go out unchanged, so they
  // must be UTF-8 already.
  JsOpenBox(kind, Utf8(title).c_str(), Utf8(text).c_str(), yes.c_str(), no.c_str());
}

std::string Language() {
  char* language = JsLanguage();
  // The copy has to be made before free releases the script's buffer.
  std::string copy = language ? language : "";
  free(language);
  return copy;
}

}  // namespace platform::web::dom
