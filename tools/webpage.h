// The page's side of the designed windows, written at build time: the markup of every control,
// the style values the design sets, and the few figures a driver needs, so that the page never
// types in a place, size, text or colour of its own. No Qt: plain text from design.h and
// flashpic's Unit1.h.
#pragma once

#include <map>
#include <optional>
#include <string>

namespace webpage {

// What a window shows once its start-up has run, as the program's own code leaves it with the
// site's card files (web-export runs the start-up): the page shows the same from its first
// paint, and the program takes it over once it runs.
struct ControlState {
  bool visible = true;
  bool enabled = true;  // a button's
  std::string text;     // a label's or a button's, 8-bit
};
struct FirstBox {
  std::string kind;  // "question", "message" or "error", as the page's boxes name them
  std::string text;  // 8-bit
};
struct FirstScreen {
  std::map<std::string, ControlState> controls;  // every control, by its designed name
  std::optional<FirstBox> box;                   // the box the start-up waits in, if any
  std::string framed;                            // the button the focus frame is round, if any
};

// What a template's {{name}} markers stand for, for WINDOW pelmo or flashpic: WINDOW.title,
// WINDOW.table (its controls as the start-up leaves them), WINDOW.ground (its ground as
// #rrggbb), WINDOW.size; WINDOW.box (the box's attributes: the start-up's box, which the
// page's script opens), WINDOW.box.text,
// WINDOW.box.yes and WINDOW.box.no (a question's buttons: the words of the languages the
// program speaks, the page picks the reader's), WINDOW.focusframe (the focus frame's
// attributes); and pelmo.title.json (the title as a JSON string, quotes and all, for the
// manifest).
using Markers = std::map<std::string, std::string>;
Markers DesignMarkers(const FirstScreen& game, const FirstScreen& flashpic);

// The template with every marker filled in; false, with `error` saying which, for a marker
// that is not known or not closed.
bool Fill(const std::string& text, const Markers& markers, std::string& out, std::string& error);

// The style the design sets for each window: its client size, its colours, the font classes,
// every control's place and the first screen's focus frame (design-pelmo.css,
// design-flashpic.css).
std::string GameStyle(const FirstScreen& first);
std::string FlashpicStyle(const FirstScreen& first);

// The game window's title and client size, the focus frame's width outside a control (the page
// leaves as much round the table), and the script's key names, for the drivers' tools
// (design.json).
std::string DriverDescription();

}  // namespace webpage
