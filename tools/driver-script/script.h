// The driver's script language and its JSON dump, shared by the desktop's pelmo-driver and the
// page's pelmo-web-driver: a script line parsed into a command, the answers and the talon
// queued for later, the boxes shown since the last dump, and the dump of the game window.
#pragma once

#include <array>
#include <deque>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "dialogs.h"
#include "system.h"
#include "ui.h"

namespace driver {

constexpr int ExitBadScript = 2;
constexpr int ExitUnansweredQuestion = 3;

// The key names a script may press, in the order both drivers list them.
inline constexpr std::array<std::string_view, 12> KeyNames = {
    "Escape", "Shift+Escape", "Ctrl+Escape", "Tab",  "Shift+Tab", "Space",
    "Return", "Left",         "Right",       "Home", "End",       "Up"};

struct Command {
  enum class Kind { None, Answer, Create, Order, Click, ClickAt, Key, Dump };
  Kind kind = Kind::None;
  bool yes = false;        // answer
  std::vector<int> order;  // order: the card numbers of the next talon
  std::string name;        // click: the control; key: the key
  int x = 0, y = 0;        // clickat
};

// A parsed line, or the exit status and the message that end the driver.
struct Parsed {
  Command command;
  int status = 0;
  std::string error;
};

// The designed control of that name in the game window, or nullptr.
const ui::Control* FindControl(const std::string& name);

// Why the driver stops at a question nobody answered.
std::string UnansweredQuestion(const std::string& text);

// What a script has queued and what the boxes showed: one per driver run.
class Session {
 public:
  // Parses one line of a script; a blank line is Kind::None. Commands that act on the window
  // need a "create" before them, and only one; a click needs a control the window has.
  Parsed Parse(const std::string& line, int lineNo);

  void QueueAnswer(bool yes) { answers_.push_back(yes); }
  // The next "Start" draws exactly these card numbers (see docs/testing.md, pelmo-driver).
  void QueueOrder(const std::vector<int>& order);
  // The same from the numbers as they follow "order" in a script, checked as that line is:
  // an error message, and nothing queued, unless each card number comes exactly once.
  std::string QueueOrder(const std::string& numbers);

  // Notes a box as shown. For a question, takes the next queued answer (true for Yes); none
  // queued gives nullopt. Message and error boxes are answered with true.
  std::optional<bool> Respond(platform::DialogKind kind, const std::string& text);

  // The game state and the window's controls as one JSON line; forgets the boxes noted so far.
  std::string Dump();

 private:
  struct Message {
    const char* kind;
    std::string text;
  };
  std::string MessagesJson() const;

  bool created_ = false;
  std::deque<bool> answers_;
  std::vector<Message> messages_;
  std::optional<platform::ScopedRandomSource> queuedOrder_;
};

}  // namespace driver
