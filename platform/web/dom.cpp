// The DOM calls, each handed on to the page's script (page.js, object Page).
#include "dom.h"

#include <emscripten.h>

namespace platform::web::dom {

namespace {

// clang-format off
EM_JS(void, JsAddPicture, (const char* id, int left, int top, int width, int height,
                           const char* picture, const char* name, int clickable), {
  Page.addPicture(UTF8ToString(id), [left, top, width, height], UTF8ToString(picture),
                  UTF8ToString(name), !!clickable);
});
EM_JS(void, JsAddLabel, (const char* id, int left, int top, int width, int height,
                         const char* text, const char* look, int statusLine), {
  Page.addLabel(UTF8ToString(id), [left, top, width, height], UTF8ToString(text),
                UTF8ToString(look), !!statusLine);
});
EM_JS(void, JsAddButton, (const char* id, int left, int top, int width, int height,
                          const char* caption, const char* look), {
  Page.addButton(UTF8ToString(id), [left, top, width, height], UTF8ToString(caption),
                 UTF8ToString(look));
});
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
EM_JS(void, JsEnd, (), { Page.end(); });
// clang-format on

}  // namespace

std::string Utf8(const std::string& latin1) {
  std::string out;
  out.reserve(latin1.size());
  for (const char c : latin1) {
    const auto byte = static_cast<unsigned char>(c);
    if (byte < 0x80) {
      out += c;
    } else {
      out += static_cast<char>(0xC0 | (byte >> 6));
      out += static_cast<char>(0x80 | (byte & 0x3F));
    }
  }
  return out;
}

void AddPicture(const std::string& id, const Rect& r, const std::string& picture,
                const std::string& accessibleName, bool clickable) {
  JsAddPicture(id.c_str(), r.left, r.top, r.width, r.height, picture.c_str(),
               Utf8(accessibleName).c_str(), clickable);
}

void AddLabel(const std::string& id, const Rect& r, const std::string& text,
              const std::string& look, bool statusLine) {
  JsAddLabel(id.c_str(), r.left, r.top, r.width, r.height, Utf8(text).c_str(), look.c_str(),
             statusLine);
}

void AddButton(const std::string& id, const Rect& r, const std::string& caption,
               const std::string& look) {
  JsAddButton(id.c_str(), r.left, r.top, r.width, r.height, Utf8(caption).c_str(), look.c_str());
}

void Place(const std::string& id, int left, int top) { JsPlace(id.c_str(), left, top); }
void SetHidden(const std::string& id, bool hidden) { JsSetHidden(id.c_str(), hidden); }
void SetDisabled(const std::string& id, bool disabled) { JsSetDisabled(id.c_str(), disabled); }
void SetText(const std::string& id, const std::string& text) {
  JsSetText(id.c_str(), Utf8(text).c_str());
}
void Focus(const std::string& id) { JsFocus(id.c_str()); }

void Frame(const std::string& frame, const Rect* around) {
  if (!around) return JsFrame(frame.c_str(), 0, 0, 0, 0, 0);
  JsFrame(frame.c_str(), 1, around->left, around->top, around->width, around->height);
}

void Speak(const std::string& text) { JsSpeak(Utf8(text).c_str()); }
void Show() { JsShow(); }
void End() { JsEnd(); }

}  // namespace platform::web::dom
