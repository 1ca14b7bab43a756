// Each designed control becomes one element of the page, in stacking order, with the id the
// program finds it by; its place goes to the window's style sheet, since the page's security
// policy lets no style attribute through.
#include "webpage.h"

#include <cstdio>
#include <string_view>

#include "Unit1.h"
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

std::string ButtonElement(const std::string& id, std::string_view caption, const std::string& font,
                          bool visible) {
  return "<button type=\"button\" id=\"" + id + "\" class=\"control button " + font + "\"" +
         (visible ? "" : " hidden") + ">" + Html(caption) + "</button>";
}

std::string GameTable() {
  std::string out;
  for (const design::Control& c : design::Controls) {
    const std::string id = design::NameOf(c);
    switch (c.kind) {
      case design::Kind::Image:
        out += PictureElement(id, design::PictureName(c), pelmo::window::AccessibleNameFor(c),
                              c.picture == design::Picture::Face, c.visible);
        break;
      case design::Kind::Label:
        // The status line lies on the table itself, and its sentences are said through the
        // speech region: said here too, they would come twice. The others are yellow notes.
        out +=
            "<div id=\"" + id + "\" class=\"control label " + FontClass(c.font) +
            (pelmo::window::IsStatusLine(c) ? "\" role=\"status\" aria-live=\"off\"" : " note\"") +
            (c.visible ? "" : " hidden") + ">" + Html(c.text) + "</div>";
        break;
      case design::Kind::Button:
        out += ButtonElement(id, c.text, FontClass(c.font), c.visible);
        break;
    }
    out += "\n";
  }
  return out;
}

std::string FlashpicTable() {
  return PictureElement(flashpic::Image1Place.name, flashpic::DrawingName, "", false, true) + "\n" +
         ButtonElement(flashpic::Button1Place.name, flashpic::Button1Caption,
                       FontClass(design::Font::Default11), true) +
         "\n";
}

std::string Hex(platform::Rgb colour) {
  char hex[8];
  std::snprintf(hex, sizeof hex, "#%02x%02x%02x", colour.red, colour.green, colour.blue);
  return hex;
}

std::string Px(int value) { return std::to_string(value) + "px"; }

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

Markers DesignMarkers() {
  return {
      {"pelmo.title", Html(design::Caption)},
      {"pelmo.title.json", driver::JsonString(design::Caption)},
      {"pelmo.table", GameTable()},
      {"pelmo.ground", Hex(design::Ground)},
      {"pelmo.size", SizeAttributes(design::ClientWidth, design::ClientHeight)},
      {"flashpic.title", Html(flashpic::Caption)},
      {"flashpic.table", FlashpicTable()},
      {"flashpic.ground", Hex(flashpic::Ground)},
      {"flashpic.size", SizeAttributes(flashpic::ClientWidth, flashpic::ClientHeight)},
  };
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

std::string GameStyle() {
  std::string out = StyleHeader(design::ClientWidth, design::ClientHeight, design::Ground) +
                    ":root { --note: " + Hex(design::NoteGround) + "; }\n";
  for (const design::Control& c : design::Controls) {
    out += PlaceRule(design::NameOf(c), c.left, c.top, c.width, c.height);
  }
  return out;
}

std::string FlashpicStyle() {
  std::string out = StyleHeader(flashpic::ClientWidth, flashpic::ClientHeight, flashpic::Ground);
  for (const flashpic::Place& p : {flashpic::Image1Place, flashpic::Button1Place}) {
    out += PlaceRule(p.name, p.left, p.top, p.width, p.height);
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
