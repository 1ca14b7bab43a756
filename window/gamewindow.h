// The game window without its toolkit: built from its design through a toolkit's builder, every
// control bound to the game and to its handler, with the card cursor and the sentences for a
// screen reader. The desktop and the page each give it a builder.
#pragma once

#include <string>

#include "cardcursor.h"
#include "commentary.h"
#include "design.h"
#include "ui.h"

namespace pelmo::window {

// Makes the designed window's controls on a toolkit, each above the ones made before it.
class Builder {
 public:
  virtual ~Builder() = default;

  virtual ui::Form& Form() = 0;
  // A picture control showing the picture named `picture` (see design::PictureName).
  virtual ui::Image& AddImage(const design::Control& control, const std::string& picture,
                              const std::string& accessibleName) = 0;
  // The status line lies on the table itself and is a screen reader's status bar.
  virtual ui::Label& AddLabel(const design::Control& control, bool statusLine) = 0;
  virtual ui::Button& AddButton(const design::Control& control) = 0;
};

// What a screen reader says for a picture control.
std::string AccessibleNameFor(const design::Control& control);
// The label that tells the player what happens: the status line.
constexpr bool IsStatusLine(const design::Control& control) {
  return control.kind == design::Kind::Label && control.number == 3;
}

class GameWindow {
 public:
  // Builds every control in stacking order and binds it to the game's set of controls.
  explicit GameWindow(Builder& builder);
  GameWindow(const GameWindow&) = delete;
  GameWindow& operator=(const GameWindow&) = delete;
  // Unbinds the game's set of controls.
  ~GameWindow();

  // Runs once, right after the window is built: the game's start-up. Every handler may wait
  // for a box's answer before it has finished (task.h).
  platform::Task FormCreate();
  void Button1Click();
  // Image1Click ... Image32Click, all alike.
  void ImageClick(int cardNo);
  void Button2Click();
  platform::Task Button5Click();
  platform::Task Button6Click();
  platform::Task Button7Click();
  platform::Task Button3Click();
  void Button4Click();

  ui::Form& Form() const { return form_; }
  // Image1 ... Image72 by number.
  ui::Image& ImageNo(int number) const;
  ui::Label& StatusLine() const;
  const CardCursor& Cursor() const { return cursor_; }

 private:
  void Build(Builder& builder);
  void BindHandlers();
  void BindForm();

  ui::Form& form_;
  CardCursor cursor_{*this};
  Commentary commentary_{*this};
};

}  // namespace pelmo::window
