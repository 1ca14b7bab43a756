// The signature run: sessions of the game window driven by a seeded random player.
#include "signature.h"

#include <QWidget>

#include <memory>
#include <random>
#include <string>
#include <string_view>

#include "cards.h"
#include "random_player.h"
#include "scratch_directory.h"
#include "state_guard.h"

#include "application.h"
#include "dialogs.h"
#include "form1.h"
#include "system.h"

#include "gamestate.h"

namespace pelmo_test {

namespace {

// FNV-1a, 64 bits: small, and the same on every machine.
class Hash {
 public:
  void Add(std::string_view bytes) {
    for (unsigned char c : bytes) value_ = (value_ ^ c) * 0x100000001b3ULL;
    value_ = (value_ ^ 0xff) * 0x100000001b3ULL;  // ends the field
  }
  void Add(long long number) { Add(std::to_string(number)); }
  std::uint64_t Value() const { return value_; }

 private:
  std::uint64_t value_ = 0xcbf29ce484222325ULL;
};

void WriteDeliveredCardFiles() {
  std::string values, suits;
  for (int k = 1; k <= pelmo::DeckSize; ++k) {
    values += std::to_string(7 + (k - 1) % 8) + "\n";
    suits += std::string(SuitNames[(k - 1) / 8]) + "\n";
  }
  WriteFile("werte.txt", values);
  WriteFile("sorten.txt", suits);
}

void AddWindow(Hash& hash, pelmo::window::TForm1& form) {
  for (const platform::TControl* control : form.Controls()) {
    hash.Add(control->Name());
    hash.Add(control->Visible());
    hash.Add(control->Left());
    hash.Add(control->Top());
    hash.Add(control->Width());
    hash.Add(control->Height());
    if (const auto* button = dynamic_cast<const platform::TButton*>(control)) {
      hash.Add(button->Enabled());
      hash.Add(button->Caption());
    } else if (const auto* label = dynamic_cast<const platform::TLabel*>(control)) {
      hash.Add(label->Caption());
    }
  }
  const QWidget* focus = form.Widget().focusWidget();
  const platform::TControl* focused = nullptr;
  for (const platform::TControl* control : form.Controls()) {
    if (&control->Widget() == focus) focused = control;
  }
  hash.Add(focused ? focused->Name() : "-");
  hash.Add(form.Closed());
}

}  // namespace

Signature BehaviourSignature(std::uint32_t seed, int events) {
  ScratchDirectory folder;
  WriteDeliveredCardFiles();
  std::mt19937 rng(seed);
  const auto pick = [&rng](int bound) {
    return std::uniform_int_distribution<int>(0, bound - 1)(rng);
  };
  Hash hash;
  Signature result;
  platform::ScopedDialogResponder responder(
      [&](platform::DialogKind kind, const std::string& text) {
        hash.Add(static_cast<int>(kind));
        hash.Add(text);
        if (kind != platform::DialogKind::Question) return true;
        return text == "Wil jij nog een keer spelen?" ? pick(10) != 0 : pick(4) == 0;
      });
  platform::ScopedRandomSource random(pick);

  int done = 0;
  while (done < events) {
    GameStateGuard guard;
    pelmo::window::TForm1 form;
    ++result.sessions;
    platform::RunHandler([&] { form.FormCreate(); });
    RandomPlayer player(form, rng);
    while (done < events && !form.Closed()) {
      const bool wasOver = pelmo::GameOver;
      player.Act();
      ++done;
      result.games += !wasOver && pelmo::GameOver;
      hash.Add(pelmo::DumpState());
      AddWindow(hash, form);
    }
  }
  result.hash = hash.Value();
  return result;
}

}  // namespace pelmo_test
