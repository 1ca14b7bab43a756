// The designed game window: every control's name, place, size, text, font and picture, in
// stacking order (bottom first). Pictures and labels come first, then the buttons, which lie
// above them all.
#pragma once

#include <array>
#include <string>
#include <string_view>

#include "controlset.h"
#include "gamestate.h"
#include "look.h"

namespace design {

inline constexpr std::string_view Caption = "PELMO";
inline constexpr int OuterLeft = 191, OuterTop = 113;
// Every control lies within x 0..1033 and y 0..521; the outer 1049 wide frame leaves 1041.
inline constexpr int ClientWidth = 1041, ClientHeight = 522;
// The table's green, and the yellow of the notes: every label but the status line.
inline constexpr platform::Rgb Ground = {0, 128, 0}, NoteGround = {255, 255, 0};

enum class Kind { Image, Label, Button };

// What a picture control shows.
enum class Picture { None, Face, Back, Trump, Rules, Win, Loss };

// "Arial" bold at a pixel height, or the window's default font.
enum class Font { Default11, Bold13, Bold15, Bold16 };

struct FontSpec {
  int pixelSize;
  bool bold;
};

constexpr FontSpec SpecOf(Font font) {
  switch (font) {
    case Font::Bold13:
      return {13, true};
    case Font::Bold15:
      return {15, true};
    case Font::Bold16:
      return {16, true};
    case Font::Default11:
      break;
  }
  return {11, false};
}

struct Control {
  Kind kind;
  int number;  // the number in the name: Image7 -> 7
  int left, top, width, height;
  std::string_view text = {};
  Font font = Font::Default11;
  Picture picture = Picture::None;
  bool visible = true;
};

inline constexpr int ControlCount = pelmo::PictureCount + pelmo::LabelCount + pelmo::ButtonCount;

// Designed places of the face pictures: rows by suit, fanned leftwards by rank.
inline constexpr std::array<int, 4> FaceTopBySuit = {80, 288, 392, 184};
inline constexpr int FaceLeftOfSeven = 952, FaceFanStep = 8;

// The face-down row fans rightwards in 24-pixel steps; the 24th shares the 23rd's place.
constexpr int FaceDownLeft(int i) { return i <= 22 ? 56 + 24 * i : 56 + 24 * (i - 1); }

// The designer's name: Image7, Label3, Button4.
inline std::string NameOf(const Control& control) {
  constexpr std::array<std::string_view, 3> prefixes = {"Image", "Label", "Button"};
  return std::string(prefixes[static_cast<int>(control.kind)]) + std::to_string(control.number);
}

// The name of the picture a picture control shows, one name for each distinct picture: the
// page loads it as a file of that name. Empty for none.
inline std::string PictureName(const Control& control) {
  switch (control.picture) {
    case Picture::Face:
      return "card" + std::to_string(control.number);
    case Picture::Back:
      return "back";
    case Picture::Trump:
      return "trump" + std::to_string(control.number - pelmo::FirstTrumpSymbol);
    case Picture::Rules:
      return "rules";
    case Picture::Win:
      return "win";
    case Picture::Loss:
      return "loss";
    case Picture::None:
      break;
  }
  return {};
}

constexpr Control Image(int k, int left, int top, int width, int height, Picture picture) {
  return {Kind::Image, k, left, top, width, height, {}, Font::Default11, picture, false};
}

constexpr Control FacePicture(int k) {
  const int suit = (k - 1) / 8, rank = (k - 1) % 8;
  return Image(k, FaceLeftOfSeven - FaceFanStep * rank, FaceTopBySuit[suit], 81, 97, Picture::Face);
}

// The whole window in stacking order.
constexpr std::array<Control, ControlCount> MakeControls() {
  std::array<Control, ControlCount> c{};
  int n = 0;
  for (int k = 1; k <= pelmo::DeckSize; ++k) c[n++] = FacePicture(k);
  c[n++] = {Kind::Label, 1, 816, 264, 52, 19, "             ", Font::Bold16};
  c[n++] = {Kind::Label, 2, 808, 304, 76, 19, "   is troef ! ", Font::Bold16};
  for (int s = 0; s < 4; ++s) {
    c[n++] = Image(pelmo::FirstTrumpSymbol + s, 768, 288, 33, 33, Picture::Trump);
  }
  c[n++] = Image(37, 0, 0, 545, 521, Picture::Rules);
  c[n++] = {Kind::Label, 3, 443, 504, 4, 16, "", Font::Bold13};
  for (int i = 0; i < pelmo::DeckSize; ++i) {
    c[n++] = Image(pelmo::FirstBackPicture + i, FaceDownLeft(i), 40, 81, 97, Picture::Back);
  }
  c[n++] = Image(70, 800, 160, 81, 97, Picture::Back);
  c[n++] = Image(71, 80, 136, 209, 193, Picture::Win);
  c[n++] = Image(72, 80, 136, 177, 225, Picture::Loss);
  // Buttons, in stacking order, which is also their tab order.
  c[n++] = {Kind::Button, 1, 832, 40, 121, 33, "Start", Font::Bold15};
  c[n++] = {Kind::Button, 2, 616, 352, 97, 25, "werpen", Font::Bold13};
  c[n++] = {Kind::Button, 3, 912, 496, 65, 25, "close", Font::Bold15};
  c[n++] = {Kind::Button, 5, 600, 312, 137, 25, "klaar met angrijpen", Font::Bold13};
  c[n++] = {Kind::Button, 6, 616, 352, 97, 25, "werpen", Font::Bold13};
  c[n++] = {Kind::Button, 7, 624, 312, 113, 25, "kaarten nemen", Font::Bold13};
  c[n++] = {Kind::Button, 4, 440, 496, 59, 25, "OK", Font::Default11, Picture::None, false};
  return c;
}

inline constexpr std::array<Control, ControlCount> Controls = MakeControls();

}  // namespace design
