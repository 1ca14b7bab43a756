// The designed game window: every control's name, place, size, text, font and picture, in
// stacking order (bottom first). Pictures and labels come first, then the buttons, which lie
// above them all.
#pragma once

#include <array>
#include <string_view>

namespace design {

inline constexpr std::string_view Caption = "PELMO";
inline constexpr int OuterLeft = 191, OuterTop = 113;
// Every control lies within x 0..1033 and y 0..521; the outer 1049 wide frame leaves 1041.
inline constexpr int ClientWidth = 1041, ClientHeight = 522;
inline constexpr int Red = 0, Green = 128, Blue = 0;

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
  std::string_view name;
  int number;  // the number in the name: Image7 -> 7
  int left, top, width, height;
  std::string_view text = {};
  Font font = Font::Default11;
  Picture picture = Picture::None;
  bool visible = true;
};

inline constexpr int ImageCount = 72, LabelCount = 3, ButtonCount = 7;
inline constexpr int ControlCount = ImageCount + LabelCount + ButtonCount;

// Designed places of the face pictures: rows by suit, fanned leftwards by rank.
inline constexpr std::array<int, 4> FaceTopBySuit = {80, 288, 392, 184};
inline constexpr int FaceLeftOfSeven = 952, FaceFanStep = 8;

// The face-down row fans rightwards in 24-pixel steps; the 24th shares the 23rd's place.
constexpr int FaceDownLeft(int i) { return i <= 22 ? 56 + 24 * i : 56 + 24 * (i - 1); }

// Names of the numbered controls, built once at compile time.
inline constexpr std::array<std::string_view, ImageCount + 1> ImageNames = {
    "",        "Image1",  "Image2",  "Image3",  "Image4",  "Image5",  "Image6",  "Image7",
    "Image8",  "Image9",  "Image10", "Image11", "Image12", "Image13", "Image14", "Image15",
    "Image16", "Image17", "Image18", "Image19", "Image20", "Image21", "Image22", "Image23",
    "Image24", "Image25", "Image26", "Image27", "Image28", "Image29", "Image30", "Image31",
    "Image32", "Image33", "Image34", "Image35", "Image36", "Image37", "Image38", "Image39",
    "Image40", "Image41", "Image42", "Image43", "Image44", "Image45", "Image46", "Image47",
    "Image48", "Image49", "Image50", "Image51", "Image52", "Image53", "Image54", "Image55",
    "Image56", "Image57", "Image58", "Image59", "Image60", "Image61", "Image62", "Image63",
    "Image64", "Image65", "Image66", "Image67", "Image68", "Image69", "Image70", "Image71",
    "Image72"};

constexpr Control Image(int k, int left, int top, int width, int height, Picture picture) {
  return {Kind::Image, ImageNames[k],   k,       left, top, width, height,
          {},          Font::Default11, picture, false};
}

constexpr Control FacePicture(int k) {
  const int suit = (k - 1) / 8, rank = (k - 1) % 8;
  return Image(k, FaceLeftOfSeven - FaceFanStep * rank, FaceTopBySuit[suit], 81, 97, Picture::Face);
}

// The whole window in stacking order.
constexpr std::array<Control, ControlCount> MakeControls() {
  std::array<Control, ControlCount> c{};
  int n = 0;
  for (int k = 1; k <= 32; ++k) c[n++] = FacePicture(k);
  c[n++] = {Kind::Label, "Label1", 1, 816, 264, 52, 19, "             ", Font::Bold16};
  c[n++] = {Kind::Label, "Label2", 2, 808, 304, 76, 19, "   is troef ! ", Font::Bold16};
  for (int k = 33; k <= 36; ++k) c[n++] = Image(k, 768, 288, 33, 33, Picture::Trump);
  c[n++] = Image(37, 0, 0, 545, 521, Picture::Rules);
  c[n++] = {Kind::Label, "Label3", 3, 443, 504, 4, 16, "", Font::Bold13};
  for (int i = 0; i < 32; ++i) c[n++] = Image(38 + i, FaceDownLeft(i), 40, 81, 97, Picture::Back);
  c[n++] = Image(70, 800, 160, 81, 97, Picture::Back);
  c[n++] = Image(71, 80, 136, 209, 193, Picture::Win);
  c[n++] = Image(72, 80, 136, 177, 225, Picture::Loss);
  // Buttons, in stacking order, which is also their tab order.
  c[n++] = {Kind::Button, "Button1", 1, 832, 40, 121, 33, "Start", Font::Bold15};
  c[n++] = {Kind::Button, "Button2", 2, 616, 352, 97, 25, "werpen", Font::Bold13};
  c[n++] = {Kind::Button, "Button3", 3, 912, 496, 65, 25, "close", Font::Bold15};
  c[n++] = {Kind::Button, "Button5", 5, 600, 312, 137, 25, "klaar met angrijpen", Font::Bold13};
  c[n++] = {Kind::Button, "Button6", 6, 616, 352, 97, 25, "werpen", Font::Bold13};
  c[n++] = {Kind::Button, "Button7", 7, 624, 312, 113, 25, "kaarten nemen", Font::Bold13};
  c[n++] = {Kind::Button,    "Button4",     4,    440, 496, 59, 25, "OK",
            Font::Default11, Picture::None, false};
  return c;
}

inline constexpr std::array<Control, ControlCount> Controls = MakeControls();

}  // namespace design
