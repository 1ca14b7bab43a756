// Each designed control becomes one element of the page, in stacking order, with the id the
// program finds it by; its place goes to the window's style sheet, since the page's security
// policy lets no style attribute through.
#include "webpage.h"

#include <cstdio>
#include <string_view>

#include "Unit1.h"
#include "answerwords.h"
#include "design.h"
#include "gamewindow.h"
#include "json.h"
#include "latin1.h"
#include "look.h"
#include "script.h"

namespace webpage {

namespace {

// The 8-bit (Latin-1) texts of the design as the page's UTF-8, safe in markup.
std::string Html(std::string_view latin1) {
  std::string out;
  for (const char c : latin1) {
    if (c == '&') {
      out += "&amp;";
    } else if (c == '<') {
      out += "&lt;";
    } else if (c == '>') {
      out += "&gt;";
    } else if (c == '"') {
      out += "&quot;";
    } else {
      platform::AppendUtf8(out, c);
    }
  }
  return out;
}

// The class that carries a designed font: bold13, regular11.
std::string FontClass(design::Font font) {
  const design::FontSpec spec = design::SpecOf(font);
  return std::string(spec.bold ? "bold" : "regular") + std::to_string(spec.pixelSize);
}

// A picture shows at its own size from the control's top-left corner, and loads only once the
// program asks for it (platform/web/page/controls.js). A card is a button to a screen reader
// that Tab skips.
std::string PictureElement(const std::string& id, const std::string& picture,
                           const std::string& name, bool card, bool visible) {
  const std::string hidden = visible ? "" : " hidden";
  const std::string image = "<img data-src=\"pictures/" + picture + ".svg\" alt=\"" +
                            (card ? "" : Html(name)) + "\" draggable=\"false\"";
  if (!card) return image + " id=\"" + id + "\" class=\"control picture\"" + hidden + ">";
  return "<div id=\"" + id + "\" class=\"control picture card\" role=\"button\" aria-label=\"" +
         Html(name) + "\" tabindex=\"-1\"" + hidden + ">" + image + "></div>";
}

std::string ButtonElement(const std::string& id, const std::string& caption,
                          const std::string& font, const ControlState& state) {
  return "<button type=\"button\" id=\"" + id + "\" class=\"control button " + font + "\"" +
         (state.enabled ? "" : " aria-disabled=\"true\"") + (state.visible ? "" : " hidden") + ">" +
         Html(caption) + "</button>";
}

// The control's state on the first screen; every control has one (web-export).
const ControlState& StateOf(const FirstScreen& first, const std::string& id) {
  static const ControlState none;
  const auto found = first.controls.find(id);
  return found == first.controls.end() ? none : found->second;
}

// The designed controls, each as the start-up leaves it.
std::string GameTable(const FirstScreen& first) {
  std::string out;
  for (const design::Control& c : design::Controls) {
    const std::string id = design::NameOf(c);
    const ControlState& state = StateOf(first, id);
    switch (c.kind) {
      case design::Kind::Image:
        out += PictureElement(id, design::PictureName(c), pelmo::window::AccessibleNameFor(c),
                              c.picture == design::Picture::Face, state.visible);
        break;
      case design::Kind::Label:
        // The status line lies on the table itself, and its sentences are said through the
        // speech region: said here too, they would come twice. The others are yellow notes.
        out +=
            "<div id=\"" + id + "\" class=\"control label " + FontClass(c.font) +
            (pelmo::window::IsStatusLine(c) ? "\" role=\"status\" aria-live=\"off\"" : " note\"") +
            (state.visible ? "" : " hidden") + ">" + Html(state.text) + "</div>";
        break;
      case design::Kind::Button:
        out += ButtonElement(id, state.text, FontClass(c.font), state);
        break;
    }
    out += "\n";
  }
  return out;
}

std::string FlashpicTable(const FirstScreen& first) {
  const ControlState& image = StateOf(first, flashpic::Image1Place.name);
  const ControlState& button = StateOf(first, flashpic::Button1Place.name);
  return PictureElement(flashpic::Image1Place.name, flashpic::DrawingName, "", false,
                        image.visible) +
         "\n" +
         ButtonElement(flashpic::Button1Place.name, button.text, FontClass(design::Font::Default11),
                       button) +
         "\n";
}

std::string Px(int value) { return std::to_string(value) + "px"; }

// The start-up's box, which the page's script opens as the modal box it is, in the reader's
// language, before the first paint; the program takes it over once it asks the same. A
// question's buttons carry the words of every language the program speaks
// (platform/answerwords.h), and the English ones for any other.
std::string BoxAttributes(const FirstScreen& first) {
  if (!first.box) return "";
  const bool question = first.box->kind == "question";
  std::string words = "{";
  for (const ui::AnswerWords& w : ui::AnswerWordsTable) {
    words += (words.size() > 1 ? "," : "") + driver::JsonString(w.language) + ":[" +
             driver::JsonString(w.yes) + "," + driver::JsonString(w.no) + "]";
  }
  words += "}";
  return " data-first data-kind=\"" + first.box->kind + "\"" +
         (question ? " aria-labelledby=\"box-text\"" : "") + " data-words=\"" + Html(words) +
         "\" data-words-else=\"en\"";
}

// The English words, which the page's script replaces by the reader's before the box shows.
std::string BoxWord(bool yes) {
  const ui::AnswerWords& english = *ui::FindAnswerWords("en");
  return Html(yes ? english.yes : english.no);
}

std::string FocusFrameAttributes(const FirstScreen& first) {
  return first.framed.empty() ? "class=\"frame\" hidden"
                              : "class=\"frame first\" data-around=\"" + first.framed + "\"";
}

// The first screen's focus frame, round its button: the program draws it the same once it runs.
std::string FirstFrameRule(int left, int top, int width, int height) {
  return "#focus-frame.first { left: " + Px(left) + "; top: " + Px(top) + "; width: " + Px(width) +
         "; height: " + Px(height) + "; }\n";
}

void AddWindow(Markers& markers, const std::string& window, const FirstScreen& first) {
  markers[window + ".box"] = BoxAttributes(first);
  markers[window + ".box.text"] = first.box ? Html(first.box->text) : "";
  markers[window + ".box.yes"] = BoxWord(true);
  markers[window + ".box.no"] = BoxWord(false);
  markers[window + ".focusframe"] = FocusFrameAttributes(first);
}

std::string Hex(platform::Rgb colour) {
  char hex[8];
  std::snprintf(hex, sizeof hex, "#%02x%02x%02x", colour.red, colour.green, colour.blue);
  return hex;
}

std::string PlaceRule(const std::string& id, int left, int top, int width, int height) {
  return "#" + id + " { --left: " + Px(left) + "; --top: " + Px(top) + "; --width: " + Px(width) +
         "; --height: " + Px(height) + "; }\n";
}

// The designed fonts in the page's face. A line is as high as the face spaces its lines
// (Liberation Sans: 2355 units to its 2048-unit em), in whole pixels up.
std::string FontRules() {
  std::string out;
  for (const design::Font font : {design::Font::Default11, design::Font::Bold13,
                                  design::Font::Bold15, design::Font::Bold16}) {
    const design::FontSpec spec = design::SpecOf(font);
    const int line = (spec.pixelSize * 2355 + 2047) / 2048;
    out += "." + FontClass(font) + " { font: " + (spec.bold ? "bold " : "") + Px(spec.pixelSize) +
           "/" + Px(line) + " \"Liberation Sans\", sans-serif; }\n";
  }
  return out;
}

// The window's size and colours, and what every window draws alike (look.h): the focus frame
// and the plain grey of a button and a box.
std::string StyleHeader(int width, int height, platform::Rgb ground) {
  using namespace platform;
  return "/* Written from the window's design by web-export at build time. */\n"
         ":root { --client-width: " +
         Px(width) + "; --client-height: " + Px(height) + "; --ground: " + Hex(ground) +
         "; --face: " + Hex(Face) + ";\n  --frame-black: " + Hex(FrameBlack) +
         "; --frame-black-width: " + Px(FrameBlackWidth) + "; --frame-yellow: " + Hex(FrameYellow) +
         "; --frame-yellow-width: " + Px(FrameYellowWidth) + "; }\n" + FontRules();
}

}  // namespace

// The window's size as attributes of the element that holds it: the page's script scales the
// table without asking the style for it, which would lay the page out before it is complete.
std::string SizeAttributes(int width, int height) {
  std::string out = "data-width=\"";
  out += std::to_string(width);
  out += "\" data-height=\"";
  out += std::to_string(height);
  return out + '"';
}

Markers DesignMarkers(const FirstScreen& game, const FirstScreen& flashpic) {
  Markers markers = {
      {"pelmo.title", Html(design::Caption)},
      {"pelmo.title.json", driver::JsonString(design::Caption)},
      {"pelmo.table", GameTable(game)},
      {"pelmo.ground", Hex(design::Ground)},
      {"pelmo.size", SizeAttributes(design::ClientWidth, design::ClientHeight)},
      {"flashpic.title", Html(flashpic::Caption)},
      {"flashpic.table", FlashpicTable(flashpic)},
      {"flashpic.ground", Hex(flashpic::Ground)},
      {"flashpic.size", SizeAttributes(flashpic::ClientWidth, flashpic::ClientHeight)},
  };
  AddWindow(markers, "pelmo", game);
  AddWindow(markers, "flashpic", flashpic);
  return markers;
}

bool Fill(const std::string& text, const Markers& markers, std::string& out, std::string& error) {
  out.clear();
  std::size_t at = 0;
  for (std::size_t open; (open = text.find("{{", at)) != std::string::npos;) {
    const std::size_t close = text.find("}}", open);
    if (close == std::string::npos) {
      error = "a {{ without its }}";
      return false;
    }
    const std::string name = text.substr(open + 2, close - open - 2);
    const auto found = markers.find(name);
    if (found == markers.end()) {
      error = "no design value named {{" + name + "}}";
      return false;
    }
    out += text.substr(at, open - at) + found->second;
    at = close + 2;
  }
  out += text.substr(at);
  return true;
}

std::string GameStyle(const FirstScreen& first) {
  std::string out = StyleHeader(design::ClientWidth, design::ClientHeight, design::Ground) +
                    ":root { --note: " + Hex(design::NoteGround) + "; }\n";
  for (const design::Control& c : design::Controls) {
    out += PlaceRule(design::NameOf(c), c.left, c.top, c.width, c.height);
    if (design::NameOf(c) == first.framed) {
      out += FirstFrameRule(c.left, c.top, c.width, c.height);
    }
  }
  return out;
}

std::string FlashpicStyle(const FirstScreen& first) {
  std::string out = StyleHeader(flashpic::ClientWidth, flashpic::ClientHeight, flashpic::Ground);
  for (const flashpic::Place& p : {flashpic::Image1Place, flashpic::Button1Place}) {
    out += PlaceRule(p.name, p.left, p.top, p.width, p.height);
    if (p.name == first.framed) out += FirstFrameRule(p.left, p.top, p.width, p.height);
  }
  return out;
}

std::string DriverDescription() {
  std::string keys;
  for (const std::string_view name : driver::KeyNames) {
    keys += (keys.empty() ? "" : ", ") + driver::JsonString(name);
  }
  return "{\"title\": " + driver::JsonString(design::Caption) +
         ", \"width\": " + std::to_string(design::ClientWidth) +
         ", \"height\": " + std::to_string(design::ClientHeight) +
         ", \"frame\": " + std::to_string(platform::FrameWidth) + ", \"keys\": [" + keys + "]}\n";
}

}  // namespace webpage
