// The page's side of the designed windows, written at build time: the markup of every control,
// the style values the design sets, and the few figures a driver needs, so that the page never
// types in a place, size, text or colour of its own. No Qt: plain text from design.h and
// flashpic's Unit1.h.
#pragma once

#include <map>
#include <string>

namespace webpage {

// What a template's {{name}} markers stand for: WINDOW.title, WINDOW.table, WINDOW.ground
// (its ground as #rrggbb), for WINDOW pelmo or flashpic, and pelmo.title.json (the title as a
// JSON string, quotes and all, for the manifest).
using Markers = std::map<std::string, std::string>;
Markers DesignMarkers();

// The template with every marker filled in; false, with `error` saying which, for a marker
// that is not known or not closed.
bool Fill(const std::string& text, const Markers& markers, std::string& out, std::string& error);

// The style the design sets for each window: its client size, its colours, the font classes
// and every control's place (design-pelmo.css, design-flashpic.css).
std::string GameStyle();
std::string FlashpicStyle();

// The game window's title and client size, the focus frame's width outside a control (the page
// leaves as much round the table), and the script's key names, for the drivers' tools
// (design.json).
std::string DriverDescription();

}  // namespace webpage
