// The game window: built by walking its design, bound to the game, and its own two handlers.
#include "gamewindow.h"

#include "cardnames.h"

#include "dialogs.h"

#include "controlset.h"
#include "deal.h"
#include "gamestate.h"
#include "playermoves.h"
#include "startup.h"

namespace pelmo::window {

// What a screen reader says for a picture control.
std::string AccessibleNameFor(const design::Control& control) {
  switch (control.picture) {
    case design::Picture::Face:
      return cardnames::CardName(control.number);
    case design::Picture::Back:
      return std::string(control.number < FirstBackPicture + DeckSize ? cardnames::FaceDown
                                                                      : cardnames::Talon);
    case design::Picture::Trump:
      return cardnames::TrumpName(control.number - FirstTrumpSymbol);
    case design::Picture::Rules:
      return std::string(cardnames::Rules);
    case design::Picture::Win:
      return std::string(cardnames::Win);
    case design::Picture::Loss:
      return std::string(cardnames::Loss);
    case design::Picture::None:
      break;
  }
  return {};
}

GameWindow::GameWindow(Builder& builder) : form_(builder.Form()) {
  Build(builder);
  BindHandlers();
  BindForm();
}

GameWindow::~GameWindow() {
  if (Controls.Form == &form_) Controls = GameControls{};
}

// Creates every control in stacking order, so later ones lie over earlier ones.
void GameWindow::Build(Builder& builder) {
  Controls = GameControls{};
  Controls.Form = &form_;
  for (const design::Control& c : design::Controls) {
    switch (c.kind) {
      case design::Kind::Image:
        Controls.Images[c.number] =
            &builder.AddImage(c, design::PictureName(c), AccessibleNameFor(c));
        break;
      case design::Kind::Label:
        Controls.Labels[c.number] = &builder.AddLabel(c, IsStatusLine(c));
        break;
      case design::Kind::Button:
        Controls.Buttons[c.number] = &builder.AddButton(c);
        break;
    }
  }
}

void GameWindow::BindHandlers() {
  for (int k = 1; k <= DeckSize; ++k) ImageNo(k).SetOnClick([this, k] { ImageClick(k); });
  Controls.Buttons[1]->SetOnClick([this] { Button1Click(); });
  Controls.Buttons[2]->SetOnClick([this] { Button2Click(); });
  Controls.Buttons[3]->SetOnClick([this] { return Button3Click(); });
  Controls.Buttons[4]->SetOnClick([this] { Button4Click(); });
  Controls.Buttons[5]->SetOnClick([this] { return Button5Click(); });
  Controls.Buttons[6]->SetOnClick([this] { return Button6Click(); });
  Controls.Buttons[7]->SetOnClick([this] { return Button7Click(); });
}

// Escape takes the cards, the cursor keys move the card cursor, and a mouse press hides its
// frame.
void GameWindow::BindForm() {
  form_.SetCancelButton(Controls.Buttons[6]);
  form_.SetOnCursorKey([this](ui::CursorKey key) { cursor_.Key(key); });
  form_.SetOnMousePress([this] { cursor_.HideFrame(); });
  // What the computer laid is said before where the cursor went.
  form_.SetOnHandled([this] {
    commentary_.AfterHandler();
    cursor_.Follow();
  });
}

ui::Image& GameWindow::ImageNo(int number) const { return *Controls.Images[number]; }
ui::Label& GameWindow::StatusLine() const { return Controls.Label3(); }

platform::Task GameWindow::FormCreate() { return StartUp(); }

void GameWindow::Button1Click() {
  pelmo::Button1Click();
  commentary_.AfterDeal();
}
void GameWindow::ImageClick(int cardNo) {
  pelmo::ImageClick(cardNo);
  commentary_.AfterPick(cardNo);
}
void GameWindow::Button2Click() {
  const int onTable = TableCount;
  pelmo::Button2Click();
  commentary_.AfterThrow(onTable);
}
platform::Task GameWindow::Button5Click() { return pelmo::Button5Click(); }
platform::Task GameWindow::Button6Click() {
  const int onTable = TableCount;
  co_await pelmo::Button6Click();
  commentary_.AfterThrow(onTable);
}
platform::Task GameWindow::Button7Click() { return pelmo::Button7Click(); }

// "close": ends the program after a confirmation; the game in progress is abandoned.
platform::Task GameWindow::Button3Click() {
  const bool close = co_await platform::AskYesNo("Wil jij het programma sluiten?");
  if (close) form_.Close();
}

// The rules panel's "OK": once hidden, the panel stays hidden for the rest of the run.
void GameWindow::Button4Click() {
  Controls.Image37().Hide();
  Controls.Button4().Hide();
}

}  // namespace pelmo::window
