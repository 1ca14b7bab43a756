// The script language, the queues and the dump, without a toolkit.
#include "script.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <memory>

#include "json.h"

#include "controlset.h"
#include "gamestate.h"

namespace driver {

namespace {

using pelmo::Controls;

// Reads a line as a stream of words would, without the stream library (which would double the
// page's program): words between blanks, and whole numbers that end where their digits end.
// Once a read fails, every later one fails too.
class Reader {
 public:
  // Only a reference to the line is kept, so the string must outlive the Reader.
  explicit Reader(const std::string& line) : line_(line) {}

  // On failure the word is left as it was. Callers that ignore the result therefore go on with an
  // empty string and let their own check of the word refuse it.
  bool Word(std::string& word) {
    SkipBlanks();
    if (failed_ || pos_ == line_.size()) return Fail();
    const std::size_t start = pos_;
    while (pos_ < line_.size() && !IsBlank(line_[pos_])) ++pos_;
    word = line_.substr(start, pos_ - start);
    return true;
  }

  // Reads from the current place to the last digit and leaves the rest: "40x" gives 40, and the
  // next Number fails at the "x". The position moves only on success.
  bool Number(int& number) {
    SkipBlanks();
    if (failed_ || pos_ == line_.size()) return Fail();
    const char* start = line_.c_str() + pos_;
    char* end = nullptr;
    // strtol sets errno on overflow but does not clear it on success, so an old ERANGE would look
    // like a failure. The INT_MIN and INT_MAX checks are needed where long is wider than int.
    errno = 0;
    const long value = std::strtol(start, &end, 10);
    if (end == start || errno == ERANGE || value < INT_MIN || value > INT_MAX) return Fail();
    pos_ += static_cast<std::size_t>(end - start);
    number = static_cast<int>(value);
    return true;
  }

 private:
  // The range from tab to carriage return also takes in line feed, vertical tab and form feed, so
  // a carriage return left at the end of a line is not part of its last word.
  static bool IsBlank(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }
  void SkipBlanks() {
    while (pos_ < line_.size() && IsBlank(line_[pos_])) ++pos_;
  }
  bool Fail() {
    failed_ = true;
    return false;
  }

  const std::string& line_;
  std::size_t pos_ = 0;
  bool failed_ = false;
};

Parsed Ok(Command command) { return {std::move(command), 0, {}}; }
// The command stays at Kind::None, so a refused line carries nothing to run, and a refused
// "create" does not count as one in Session::Parse.
Parsed Error(int status, std::string message) { return {{}, status, std::move(message)}; }

// The card numbers after "order", each once: an error message, or empty.
std::string ParseOrder(Reader& args, std::vector<int>& order) {
  std::string token;
  while (args.Word(token)) {
    char* end = nullptr;
    const long n = std::strtol(token.c_str(), &end, 10);
    // The token must be a number to its very end, so "12x" is refused. The range is checked while
    // n is still a long, before the cast to int could change it.
    if (*end != '\0' || n < 1 || n > pelmo::DeckSize) return "order: not a card number: " + token;
    order.push_back(static_cast<int>(n));
  }
  // A copy is sorted, because the order itself must keep the sequence given. With all numbers
  // known to be in 1..32, the right count and no equal neighbours prove that each comes once: 31
  // numbers fail on the count, 32 with two sevens on the neighbours.
  std::vector<int> sorted = order;
  std::sort(sorted.begin(), sorted.end());
  const bool permutation = sorted.size() == pelmo::DeckSize &&
                           std::adjacent_find(sorted.begin(), sorted.end()) == sorted.end();
  return permutation ? "" : "order: needs each of the card numbers 1..32 exactly once";
}

// The arguments of a command that acts on the window, which exists by now.
Parsed ParseWindowCommand(Command command, Reader& args, const std::string& where) {
  using Kind = Command::Kind;
  if (command.kind == Kind::Click) {
    args.Word(command.name);
    if (!FindControl(command.name))
      return Error(ExitBadScript, where + "no control named '" + command.name + "'");
  } else if (command.kind == Kind::ClickAt) {
    if (!args.Number(command.x) || !args.Number(command.y))
      return Error(ExitBadScript, where + "clickat takes two whole numbers");
  } else if (command.kind == Kind::Key) {
    // A missing word leaves the name empty, which is not in KeyNames, so a bare "key" is refused
    // like an unknown one.
    args.Word(command.name);
    if (std::find(KeyNames.begin(), KeyNames.end(), command.name) == KeyNames.end())
      return Error(ExitBadScript, where + "unknown key '" + command.name + "'");
  }
  return Ok(std::move(command));
}

Parsed ParseCommand(const std::string& word, Reader& args, const std::string& where, bool created) {
  using Kind = Command::Kind;
  Command command;
  // This and "order" are accepted before "create", as they only queue something for later; a
  // question asked while the window is being created needs its answer queued by then.
  if (word == "answer") {
    std::string answer;
    args.Word(answer);
    if (answer != "yes" && answer != "no")
      return Error(ExitBadScript, where + "answer takes yes or no");
    command.kind = Kind::Answer;
    command.yes = answer == "yes";
    return Ok(command);
  }
  if (word == "create") {
    if (created) return Error(ExitBadScript, where + "the window is already created");
    command.kind = Kind::Create;
    return Ok(command);
  }
  if (word == "order") {
    command.kind = Kind::Order;
    std::string error = ParseOrder(args, command.order);
    return error.empty() ? Ok(command) : Error(ExitBadScript, error);
  }
  static const std::pair<const char*, Kind> windowCommands[] = {
      {"click", Kind::Click}, {"clickat", Kind::ClickAt}, {"key", Kind::Key}, {"dump", Kind::Dump}};
  // Whole words are compared, so "clickat" is never taken for "click".
  for (const auto& [name, kind] : windowCommands) {
    if (word != name) continue;
    if (!created) return Error(ExitBadScript, where + "'" + word + "' before 'create'");
    command.kind = kind;
    return ParseWindowCommand(std::move(command), args, where);
  }
  return Error(ExitBadScript, where + "unknown command '" + word + "'");
}

const char* Flag(bool b) { return b ? "true" : "false"; }

// Gives one member, "name":{...}, for the caller to place inside an object. Buttons add their
// enabled state and text, labels only their text, and other controls just position and visibility.
std::string ControlJson(const ui::Control& control) {
  std::string out = JsonString(control.Name()) + ":{\"left\":" + std::to_string(control.Left()) +
                    ",\"top\":" + std::to_string(control.Top()) +
                    ",\"visible\":" + Flag(control.Visible());
  if (const auto* button = dynamic_cast<const ui::Button*>(&control)) {
    out += std::string(",\"enabled\":") + Flag(button->Enabled()) +
           ",\"text\":" + JsonString(button->Caption());
  } else if (const auto* label = dynamic_cast<const ui::Label*>(&control)) {
    out += ",\"text\":" + JsonString(label->Caption());
  }
  return out + '}';
}

// Every control in the order Image1..72, Label1..3, Button1..7.
std::string ControlsJson() {
  std::string out;
  // Empty slots are skipped without leaving a stray comma, since the comma depends on what has
  // been written so far and not on the index.
  const auto add = [&out](const ui::Control* control) {
    if (!control) return;
    out += (out.empty() ? "" : ",") + ControlJson(*control);
  };
  for (int n = 1; n <= pelmo::PictureCount; ++n) add(Controls.Images[n]);
  for (int n = 1; n <= pelmo::LabelCount; ++n) add(Controls.Labels[n]);
  for (int n = 1; n <= pelmo::ButtonCount; ++n) add(Controls.Buttons[n]);
  return out;
}

// Cards are counted from 1 and only the first count entries are written, so leftovers behind the
// end of a hand do not show. A count of 0 gives "[]".
std::string CardsJson(const pelmo::CardArray& cards, int count) {
  std::string out = "[";
  for (int i = 1; i <= count; ++i) out += (i > 1 ? "," : "") + std::to_string(cards[i].CardNo);
  return out + "]";
}

// "name":value, each after a comma but the first.
void Field(std::string& out, const char* name, const std::string& value) {
  // The value must already be JSON, as nothing is quoted here. The std::string around the comma
  // matters: adding a character to a plain literal would move a pointer instead of joining text.
  out += std::string(out.empty() ? "" : ",") + '"' + name + "\":" + value;
}

template <class Item>
std::string ListJson(int count, Item item) {
  std::string out = "[";
  for (int i = 1; i <= count; ++i) out += (i > 1 ? "," : "") + item(i);
  return out + "]";
}

// Returns the members without braces, for Dump to join with its own. The hands and the table are
// as long as their counts, while Order, Values and Suits always have DeckSize entries.
std::string GameJson() {
  using namespace pelmo;
  using std::to_string;
  std::string out;
  Field(out, "DrawPos", to_string(DrawPos));
  Field(out, "PlayerCount", to_string(PlayerCount));
  Field(out, "ComputerCount", to_string(ComputerCount));
  Field(out, "TableCount", to_string(TableCount));
  Field(out, "SelectedCardNo", to_string(SelectedCardNo));
  Field(out, "SelectedPos", to_string(SelectedPos));
  Field(out, "TrumpSuit", JsonString(TrumpSuit));
  Field(out, "DefenceHolds", Flag(DefenceHolds));
  Field(out, "ComputerThrewIn", Flag(ComputerThrewIn));
  Field(out, "GameOver", Flag(GameOver));
  Field(out, "DealLeft", to_string(DealLeft));
  Field(out, "Order", ListJson(DeckSize, [](int n) { return to_string(Order[n]); }));
  Field(out, "PlayerHand", CardsJson(PlayerHand, PlayerCount));
  Field(out, "ComputerHand", CardsJson(ComputerHand, ComputerCount));
  Field(out, "TableCards", CardsJson(TableCards, TableCount));
  Field(out, "Values", ListJson(DeckSize, [](int k) { return to_string(Deck[k].Value); }));
  Field(out, "Suits", ListJson(DeckSize, [](int k) { return JsonString(Deck[k].Suit); }));
  return out;
}

}  // namespace

Parsed Session::Parse(const std::string& line, int lineNo) {
  Reader args(line);
  std::string word;
  if (!args.Word(word)) return Ok({});
  Parsed parsed = ParseCommand(word, args, "line " + std::to_string(lineNo) + ": ", created_);
  // Set when the line is parsed, before the caller has run the command, so the caller must carry
  // out each command before it acts on the next.
  if (parsed.command.kind == Command::Kind::Create) created_ = true;
  return parsed;
}

// Looks through images, then labels, then buttons, and returns the first match; slots without a
// control are passed over.
const ui::Control* FindControl(const std::string& name) {
  const auto named = [&name](const auto& controls) -> const ui::Control* {
    for (const ui::Control* control : controls)
      if (control && control->Name() == name) return control;
    return nullptr;
  };
  if (const ui::Control* image = named(Controls.Images)) return image;
  if (const ui::Control* label = named(Controls.Labels)) return label;
  return named(Controls.Buttons);
}

std::string UnansweredQuestion(const std::string& text) {
  return "no answer queued for the question \"" + text + "\"";
}

// Each draw is accepted at once, so the shuffle reproduces the order. Used by the next "Start"
// only; later ones shuffle as usual.
void Session::QueueOrder(const std::vector<int>& order) {
  // Shared, so that copies of the lambda draw from one queue and do not each start again at the
  // first card.
  auto remaining = std::make_shared<std::deque<int>>(order.begin(), order.end());
  // An order queued earlier is replaced: emplace destroys the old random source before it builds
  // the new one.
  queuedOrder_.emplace([remaining](int bound) {
    if (remaining->empty()) return platform::ClockRandom(bound);
    // Cards count from 1 and draws from 0, so card 5 answers a draw with 4. A number outside the
    // bound is used up all the same, and the clock's random number takes its place.
    const int value = remaining->front() - 1;
    remaining->pop_front();
    return value >= 0 && value < bound ? value : platform::ClockRandom(bound);
  });
}

// On an error, an order queued before stays in force.
std::string Session::QueueOrder(const std::string& numbers) {
  Reader args(numbers);
  std::vector<int> order;
  std::string error = ParseOrder(args, order);
  if (error.empty()) QueueOrder(order);
  return error;
}

std::optional<bool> Session::Respond(platform::DialogKind kind, const std::string& text) {
  switch (kind) {
    case platform::DialogKind::Question: {
      // Noted before the queue is checked, so an unanswered question is recorded too. Answers are
      // taken oldest first, and only questions use them up.
      messages_.push_back({"question", text});
      if (answers_.empty()) return std::nullopt;
      const bool yes = answers_.front();
      answers_.pop_front();
      return yes;
    }
    case platform::DialogKind::Message:
      messages_.push_back({"message", text});
      break;
    case platform::DialogKind::Error:
      messages_.push_back({"error", text});
      break;
  }
  return true;
}

std::string Session::MessagesJson() const {
  std::string out = "[";
  for (std::size_t i = 0; i < messages_.size(); ++i) {
    // The kind needs no escaping, being one of the three fixed words set in Respond; the text can
    // hold anything and goes through JsonString.
    out += std::string(i ? "," : "") + "{\"kind\":\"" + messages_[i].kind +
           "\",\"text\":" + JsonString(messages_[i].text) + '}';
  }
  return out + "]";
}

std::string Session::Dump() {
  // The boxes are turned into text before the list is cleared, so each appears in exactly one
  // dump. Controls.Form is used below without a check, so the window must exist; Parse refuses
  // "dump" before "create" for that reason.
  const std::string messages = MessagesJson();
  messages_.clear();
  return "{" + GameJson() + ",\"controls\":{" + ControlsJson() + "},\"messages\":" + messages +
         ",\"closed\":" + Flag(Controls.Form->Closed()) + "}";
}

}  // namespace driver
