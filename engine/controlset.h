// The controls of the game window that the game drives, and the numbers both the window and the
// game count them with. The window binds every control here when it is built.
#pragma once

#include <array>

#include "ui.h"

namespace pelmo {

inline constexpr int PictureCount = 72;      // Image1 ... Image72; card k shows as Image k
inline constexpr int LabelCount = 3;         // Label1 ... Label3
inline constexpr int ButtonCount = 7;        // Button1 ... Button7
inline constexpr int FirstTrumpSymbol = 33;  // Image33 ... Image36: diamond, heart, club, spade
inline constexpr int FirstBackPicture = 38;  // Image38 ... Image69: the computer's hand

// Every control by its designed number; slot 0 is unused.
struct GameControls {
  ui::Form* Form = nullptr;
  std::array<ui::Image*, PictureCount + 1> Images{};
  std::array<ui::Label*, LabelCount + 1> Labels{};
  std::array<ui::Button*, ButtonCount + 1> Buttons{};

  ui::Image& Image33() const { return *Images[33]; }  // trump symbols
  ui::Image& Image34() const { return *Images[34]; }
  ui::Image& Image35() const { return *Images[35]; }
  ui::Image& Image36() const { return *Images[36]; }
  ui::Image& Image37() const { return *Images[37]; }   // rules panel
  ui::Image& Image70() const { return *Images[70]; }   // talon
  ui::Image& Image71() const { return *Images[71]; }   // win picture
  ui::Image& Image72() const { return *Images[72]; }   // loss picture
  ui::Label& Label1() const { return *Labels[1]; }     // talon counter
  ui::Label& Label3() const { return *Labels[3]; }     // status line
  ui::Button& Button1() const { return *Buttons[1]; }  // "Start"
  ui::Button& Button2() const { return *Buttons[2]; }  // attack "werpen"
  ui::Button& Button4() const { return *Buttons[4]; }  // rules panel "OK"
  ui::Button& Button5() const { return *Buttons[5]; }  // "klaar met angrijpen"
  ui::Button& Button6() const { return *Buttons[6]; }  // defence "werpen"
  ui::Button& Button7() const { return *Buttons[7]; }  // "kaarten nemen"
};
inline GameControls Controls;  // the game window's, bound by the window as it is built

}  // namespace pelmo
