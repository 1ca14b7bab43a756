// The signature run: sessions of the game window driven by a seeded random player.
#include "signature.h"

#include <QWidget>

#include <charconv>
#include <memory>
#include <random>
#include <string>
#include <string_view>
#include <vector>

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
  // A number as its decimal digits.
  void Add(long long number) {
    char digits[24];
    const auto end = std::to_chars(digits, digits + sizeof digits, number).ptr;
    Add(std::string_view(digits, static_cast<std::size_t>(end - digits)));
  }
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

// Every control of a window with its kind, found once, so that hashing it after each event is
// cheap: per control its name, visibility, place and size, then a button's enabled state and
// text or a label's text; then the focused control's name and whether the window is closed.
class WindowHash {
 public:
  explicit WindowHash(pelmo::window::TForm1& form) : form_(form) {
    for (const platform::TControl* control : form.Controls()) {
      controls_.push_back({control, dynamic_cast<const platform::TButton*>(control),
                           dynamic_cast<const platform::TLabel*>(control)});
    }
  }

  void AddTo(Hash& hash) const {
    const QWidget* focus = form_.Widget().focusWidget();
    std::string_view focused = "-";
    for (const Entry& e : controls_) {
      hash.Add(e.control->Name());
      hash.Add(e.control->Visible());
      hash.Add(e.control->Left());
      hash.Add(e.control->Top());
      hash.Add(e.control->Width());
      hash.Add(e.control->Height());
      if (e.button) {
        hash.Add(e.button->Enabled());
        hash.Add(e.button->Caption());
      } else if (e.label) {
        hash.Add(e.label->Caption());
      }
      if (&e.control->Widget() == focus) focused = e.control->Name();
    }
    hash.Add(focused);
    hash.Add(form_.Closed());
  }

 private:
  struct Entry {
    const platform::TControl* control;
    const platform::TButton* button;
    const platform::TLabel* label;
  };
  pelmo::window::TForm1& form_;
  std::vector<Entry> controls_;
};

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
    platform::RunHandler([&] { return form.FormCreate(); });
    RandomPlayer player(form, rng);
    const WindowHash window(form);
    while (done < events && !form.Closed()) {
      const bool wasOver = pelmo::GameOver;
      player.Act();
      ++done;
      result.games += !wasOver && pelmo::GameOver;
      hash.Add(pelmo::DumpState());
      window.AddTo(hash);
    }
  }
  result.hash = hash.Value();
  return result;
}

}  // namespace pelmo_test
