// pelmo-driver: plays the real game window on Qt's offscreen platform from a script read on
// standard input, one command a line. See the README's development section.
#include <QApplication>
#include <QKeyEvent>
#include <QWidget>

#include <algorithm>
#include <cstdlib>
#include <deque>
#include <iostream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "json.h"

#include "application.h"
#include "dialogs.h"
#include "form1.h"
#include "system.h"

#include "gamestate.h"

namespace {

using namespace pelmo;
using window::Form1;
using window::TForm1;

// Runs a script against the live window, one line at a time. Clicks and keys reach the window
// synchronously, so a dialog they raise is handled before the next line is read. Respond takes the
// queued answers in order and logs the dialog's text; Dump prints that log with the game's global
// state and the controls as one line of JSON. Answers and a card order must therefore be queued
// before the command that uses them, and create must precede the commands that touch the window.
constexpr int ExitBadScript = 2;
// A status of its own lets the caller tell a question the script did not expect from a mistake in
// the script.
constexpr int ExitUnansweredQuestion = 3;

// Ends the driver at once, also from inside a handler's modal box, where no exception may go.
[[noreturn]] void Fail(int status, const std::string& message) {
  // _Exit skips destructors and stream flushing, so buffered output is pushed out here first.
  std::cout.flush();
  std::cerr << "pelmo-driver: " << message << std::endl;
  std::_Exit(status);
}

// The kind points to a string literal, so nothing has to own or free it.
struct Message {
  const char* kind;
  std::string text;
};

// First in, first out. An answer that no question takes stays queued for a later one.
std::deque<bool> answers;
// Grows from one dump to the next, in the order the dialogs appeared.
std::vector<Message> messages;

// Runs inside the handler that raised the dialog, so it must return an answer at once or end the
// process.
bool Respond(platform::DialogKind kind, const std::string& text) {
  switch (kind) {
    case platform::DialogKind::Question: {
      messages.push_back({"question", text});
      if (answers.empty())
        Fail(ExitUnansweredQuestion, "no answer queued for the question \"" + text + "\"");
      const bool yes = answers.front();
      answers.pop_front();
      return yes;
    }
    case platform::DialogKind::Message:
      messages.push_back({"message", text});
      return true;
    case platform::DialogKind::Error:
      messages.push_back({"error", text});
      return true;
  }
  return true;
}

// The next "Start" draws exactly these card numbers: each draw is accepted at once, so the
// shuffle reproduces the order. Used by that one press only; later ones shuffle as usual.
void QueueOrder(std::optional<platform::ScopedRandomSource>& queuedOrder,
                const std::vector<int>& order) {
  // Shared, because the callable may be copied and each copy has to take from the same queue.
  auto remaining = std::make_shared<std::deque<int>>(order.begin(), order.end());
  queuedOrder.emplace([remaining](int bound) {
    // Once the listed numbers are used up, this source behaves like the ordinary one, so it can
    // stay installed.
    if (remaining->empty()) return platform::ClockRandom(bound);
    // Card numbers start at 1 and draws at 0: with 7 at the front, a draw with bound 32 returns 6.
    // A number too large for the bound is used up and an ordinary draw takes its place.
    const int value = remaining->front() - 1;
    remaining->pop_front();
    return value < bound ? value : platform::ClockRandom(bound);
  });
}

std::vector<int> ParseOrder(std::istringstream& args) {
  std::vector<int> order;
  std::string token;
  while (args >> token) {
    char* end = nullptr;
    const long n = std::strtol(token.c_str(), &end, 10);
    // "7x" stops at the x and "x" gives 0, so both fail. A number too long for a long comes back
    // as the largest or smallest long and fails the range test.
    if (*end != '\0' || n < 1 || n > DeckSize)
      Fail(ExitBadScript, "order: not a card number: " + token);
    order.push_back(static_cast<int>(n));
  }
  std::vector<int> sorted = order;
  std::sort(sorted.begin(), sorted.end());
  // With every number already in range, the full count and no equal neighbours after sorting prove
  // that each card occurs once. The sort works on a copy, since the script's order is the result.
  const bool permutation =
      sorted.size() == DeckSize && std::adjacent_find(sorted.begin(), sorted.end()) == sorted.end();
  if (!permutation) Fail(ExitBadScript, "order: needs each of the card numbers 1..32 exactly once");
  return order;
}

struct KeyName {
  const char* name;
  Qt::Key key;
  Qt::KeyboardModifiers modifiers;
};

// Qt reports Shift+Tab as Key_Backtab with Shift held, not as Key_Tab.
constexpr KeyName Keys[] = {
    {"Escape", Qt::Key_Escape, Qt::NoModifier},
    {"Shift+Escape", Qt::Key_Escape, Qt::ShiftModifier},
    {"Ctrl+Escape", Qt::Key_Escape, Qt::ControlModifier},
    {"Tab", Qt::Key_Tab, Qt::NoModifier},
    {"Shift+Tab", Qt::Key_Backtab, Qt::ShiftModifier},
    {"Space", Qt::Key_Space, Qt::NoModifier},
    {"Return", Qt::Key_Return, Qt::NoModifier},
    {"Left", Qt::Key_Left, Qt::NoModifier},
    {"Right", Qt::Key_Right, Qt::NoModifier},
    {"Home", Qt::Key_Home, Qt::NoModifier},
    {"End", Qt::Key_End, Qt::NoModifier},
    {"Up", Qt::Key_Up, Qt::NoModifier},
};

// A key goes to the focused button, or to the window when no button has the focus.
void PressKey(TForm1& form, const KeyName& key) {
  QWidget& window = form.Widget();
  QWidget* target = window.focusWidget() ? window.focusWidget() : &window;
  const QString text = key.key == Qt::Key_Space ? QStringLiteral(" ") : QString();
  QKeyEvent press(QEvent::KeyPress, key.key, key.modifiers, text);
  QApplication::sendEvent(target, &press);
  // The press may have moved the focus, as Tab does, so the release goes to the widget that has it
  // now.
  QWidget* releaseTarget = window.focusWidget() ? window.focusWidget() : &window;
  QKeyEvent release(QEvent::KeyRelease, key.key, key.modifiers, text);
  QApplication::sendEvent(releaseTarget, &release);
}

void Click(platform::TControl& control) {
  if (control.Visible()) control.Click();  // a button checks its own enabled state
}

// Returns a member, "Name":{...}, and not a whole JSON value; Dump puts it inside its controls
// object. A control that is neither button nor label has only its place and visibility.
std::string ControlJson(const platform::TControl& control) {
  std::ostringstream out;
  out << driver::JsonString(control.Name()) << ":{\"left\":" << control.Left()
      << ",\"top\":" << control.Top() << ",\"visible\":" << (control.Visible() ? "true" : "false");
  if (const auto* button = dynamic_cast<const platform::TButton*>(&control)) {
    out << ",\"enabled\":" << (button->Enabled() ? "true" : "false")
        << ",\"text\":" << driver::JsonString(button->Caption());
  } else if (const auto* label = dynamic_cast<const platform::TLabel*>(&control)) {
    out << ",\"text\":" << driver::JsonString(label->Caption());
  }
  out << '}';
  return out.str();
}

// Cards are counted from 1, so slot 0 is skipped; a count of 0 gives []. Only the first count
// slots are read.
std::string CardsJson(const CardArray& cards, int count) {
  std::string out = "[";
  for (int i = 1; i <= count; ++i) out += (i > 1 ? "," : "") + std::to_string(cards[i].CardNo);
  return out + "]";
}

// Not a pure query: it empties the message log, so two dumps in a row can differ.
std::string Dump(const TForm1& form) {
  std::ostringstream out;
  const auto flag = [](bool b) { return b ? "true" : "false"; };
  out << "{\"DrawPos\":" << DrawPos << ",\"PlayerCount\":" << PlayerCount
      << ",\"ComputerCount\":" << ComputerCount << ",\"TableCount\":" << TableCount
      << ",\"SelectedCardNo\":" << SelectedCardNo << ",\"SelectedPos\":" << SelectedPos
      << ",\"TrumpSuit\":" << driver::JsonString(TrumpSuit)
      << ",\"DefenceHolds\":" << flag(DefenceHolds)
      << ",\"ComputerThrewIn\":" << flag(ComputerThrewIn) << ",\"GameOver\":" << flag(GameOver)
      << ",\"DealLeft\":" << DealLeft << ",\"Order\":[";
  for (int n = 1; n <= DeckSize; ++n) out << (n > 1 ? "," : "") << Order[n];
  out << "],\"PlayerHand\":" << CardsJson(PlayerHand, PlayerCount)
      << ",\"ComputerHand\":" << CardsJson(ComputerHand, ComputerCount)
      << ",\"TableCards\":" << CardsJson(TableCards, TableCount) << ",\"Values\":[";
  for (int k = 1; k <= DeckSize; ++k) out << (k > 1 ? "," : "") << Deck[k].Value;
  out << "],\"Suits\":[";
  for (int k = 1; k <= DeckSize; ++k) out << (k > 1 ? "," : "") << driver::JsonString(Deck[k].Suit);
  out << "],\"controls\":{";
  // Numbers without a control are skipped, so the loop counter cannot tell whether a comma is due.
  bool first = true;
  for (const char* prefix : {"Image", "Label", "Button"}) {
    for (int n = 1; n <= 72; ++n) {
      const platform::TControl* control = form.FindControl(prefix + std::to_string(n));
      if (!control) continue;
      out << (first ? "" : ",") << ControlJson(*control);
      first = false;
    }
  }
  out << "},\"messages\":[";
  for (std::size_t i = 0; i < messages.size(); ++i) {
    out << (i ? "," : "") << "{\"kind\":\"" << messages[i].kind
        << "\",\"text\":" << driver::JsonString(messages[i].text) << '}';
  }
  // Each message is thus reported by one dump only.
  messages.clear();
  out << "],\"closed\":" << flag(form.Closed()) << '}';
  return out.str();
}

}  // namespace

int main(int argc, char** argv) {
  // The 1 overrides the caller's environment, so a script plays offscreen even on a desktop.
  setenv("QT_QPA_PLATFORM", "offscreen", 1);
  platform::TApplication application(argc, argv);
  platform::ScopedDialogResponder responder(Respond);
  // Lives outside the loop so that an order outlasts its own line and is still there for a later
  // click. A second order replaces the first.
  std::optional<platform::ScopedRandomSource> queuedOrder;
  std::string line;
  for (int lineNo = 1; std::getline(std::cin, line); ++lineNo) {
    std::istringstream args(line);
    std::string command;
    // Blank lines are skipped but still counted, which keeps the line numbers in error messages
    // right.
    if (!(args >> command)) continue;
    const std::string where = "line " + std::to_string(lineNo) + ": ";
    const auto needWindow = [&] {
      if (!Form1) Fail(ExitBadScript, where + "'" + command + "' before 'create'");
    };
    if (command == "answer") {
      std::string answer;
      args >> answer;
      if (answer != "yes" && answer != "no") Fail(ExitBadScript, where + "answer takes yes or no");
      answers.push_back(answer == "yes");
    } else if (command == "create") {
      if (Form1) Fail(ExitBadScript, where + "the window is already created");
      application.CreateForm(Form1);
      application.ShowMainForm();
    } else if (command == "order") {
      QueueOrder(queuedOrder, ParseOrder(args));
    } else if (command == "click") {
      needWindow();
      std::string name;
      args >> name;
      platform::TControl* control = Form1->FindControl(name);
      if (!control) Fail(ExitBadScript, where + "no control named '" + name + "'");
      // After the window has closed, a click does nothing and is no error, so a script can still
      // dump the final state. A wrong name fails even then.
      if (!Form1->Closed()) Click(*control);
    } else if (command == "clickat") {
      needWindow();
      int x = 0, y = 0;
      if (!(args >> x >> y)) Fail(ExitBadScript, where + "clickat takes two whole numbers");
      platform::TControl* control = Form1->ControlAt(x, y);
      // A point with no control under it is ignored, unlike an unknown name in click.
      if (control && !Form1->Closed()) Click(*control);
    } else if (command == "key") {
      needWindow();
      std::string name;
      args >> name;
      const auto* key = std::find_if(std::begin(Keys), std::end(Keys),
                                     [&](const KeyName& k) { return name == k.name; });
      if (key == std::end(Keys)) Fail(ExitBadScript, where + "unknown key '" + name + "'");
      if (!Form1->Closed()) PressKey(*Form1, *key);
    } else if (command == "dump") {
      needWindow();
      // endl flushes, so a program reading through a pipe gets the state before it sends the next
      // command.
      std::cout << Dump(*Form1) << std::endl;
    } else {
      Fail(ExitBadScript, where + "unknown command '" + command + "'");
    }
  }
  return 0;
}
