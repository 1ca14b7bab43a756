// The picture show window, Form1, without its toolkit: one hidden picture and the button that
// shows it for twenty seconds. The desktop and the page each give it a builder.
#pragma once

#include <string>

#include "look.h"
#include "task.h"
#include "ui.h"

namespace flashpic {

inline constexpr const char* Caption = "Form1";
// Client-area pixels; the outer frame of 870 x 500 less an ordinary sizeable frame.
inline constexpr int OuterLeft = 192;
inline constexpr int OuterTop = 114;
inline constexpr int ClientWidth = 862;
inline constexpr int ClientHeight = 466;
// The window is a button's grey: the style's on the desktop, its plain likeness on the page.
inline constexpr platform::Rgb Ground = platform::Face;

// A designed control: its name and place in the client area.
struct Place {
  const char* name;
  int left, top, width, height;
};

inline constexpr Place Image1Place{"Image1", 248, 56, 537, 257};
inline constexpr Place Button1Place{"Button1", 336, 376, 75, 25};
inline constexpr const char* Button1Caption = "Button1";
// The name the drawing goes by as a file of the page.
inline constexpr const char* DrawingName = "drawing";

// Makes the window's controls on a toolkit, each above the ones made before it.
class Builder {
 public:
  virtual ~Builder() = default;

  virtual ui::Image& AddImage(const Place& place) = 0;
  virtual ui::Button& AddButton(const Place& place, const std::string& caption) = 0;
  // Puts the picture on the screen now: the wait that follows may hold up the one thread that
  // would paint it.
  virtual void PaintNow(ui::Image& image) = 0;
};

class PictureShow {
 public:
  explicit PictureShow(Builder& builder);

  void FormCreate();
  // Shows the picture for twenty seconds; done once it is hidden again.
  platform::Task Button1Click();

  ui::Image& Image1;
  ui::Button& Button1;

 private:
  Builder& builder_;
};

}  // namespace flashpic
