// Our two options and the options Qt 6.4 takes itself (QGuiApplication, QApplication and the
// X11 platform plugin), each in exactly the forms Qt reads it.
#include "commandline.h"

#include <algorithm>
#include <array>
#include <cstdlib>

namespace platform {

namespace {

constexpr int BadUsage = 2;

// How Qt reads an option's value. Qt takes every option with one dash or with two.
enum class Value {
  None,         // -reverse
  Next,         // -platform xcb (Qt does not read -platform=xcb)
  NextOrJoined  // -style fusion or -style=fusion
};

struct QtOption {
  std::string_view name;
  Value value;
  bool namesPath = false;  // a relative value is a path from the working folder
};

// -qwindowicon and -icon are left out of the paths: Qt reads a relative value as the name of an
// icon in the desktop's theme.
constexpr std::array<QtOption, 21> QtOptions{{
    // QGuiApplication
    {"platform", Value::Next},
    {"platformpluginpath", Value::Next, true},
    {"platformtheme", Value::Next},
    {"plugin", Value::Next},
    {"qmljsdebugger", Value::NextOrJoined},
    {"qwindowgeometry", Value::Next},
    {"qwindowicon", Value::Next},
    {"qwindowtitle", Value::Next},
    {"reverse", Value::None},
    {"session", Value::Next},
    // QApplication
    {"style", Value::NextOrJoined},
    {"stylesheet", Value::NextOrJoined, true},
    {"widgetcount", Value::None},
    // X11: the platform plugin's, and three that QGuiApplication reads only there
    {"display", Value::Next},
    {"geometry", Value::Next},
    {"title", Value::Next},
    {"icon", Value::Next},
    {"name", Value::Next},
    {"visual", Value::Next},
    {"nograb", Value::None},
    {"dograb", Value::None},
}};

// One argument read as Qt reads it: which of its options, and whether "=" joins the value.
struct Word {
  const QtOption* option = nullptr;  // none: not an option of Qt's, or not in a form Qt reads
  bool joined = false;
};

Word Read(std::string_view arg) {
  if (arg.size() < 2 || arg.front() != '-') return {};
  arg.remove_prefix(arg.starts_with("--") ? 2 : 1);
  const auto equals = arg.find('=');
  const auto name = arg.substr(0, equals);
  const auto found = std::find_if(QtOptions.begin(), QtOptions.end(),
                                  [name](const QtOption& option) { return option.name == name; });
  if (found == QtOptions.end()) return {};
  const bool joined = equals != std::string_view::npos;
  if (joined && found->value != Value::NextOrJoined) return {};
  return {&*found, joined};
}

bool ValueFollows(const Word& word) { return word.option->value != Value::None && !word.joined; }

std::ostream& Complain(std::ostream& err, const ProgramInfo& program) {
  return err << program.name << ": ";
}

// The error in the first argument that is not one of Qt's options in a form Qt reads, or a
// value-taking option at the end of the line; false if there is none.
bool ComplainOfArguments(int argc, const char* const* argv, const ProgramInfo& program,
                         std::ostream& err) {
  for (int i = 1; i < argc; ++i) {
    const std::string_view arg = argv[i];
    const Word word = Read(arg);
    if (!word.option) {
      const bool option = arg.size() > 1 && arg.front() == '-';
      Complain(err, program) << (option ? "unknown option " : "unexpected argument ") << arg;
    } else if (ValueFollows(word) && ++i == argc) {
      Complain(err, program) << "option " << arg << " needs a value";
    } else {
      continue;
    }
    err << " (try " << program.name << " --help)\n";
    return true;
  }
  return false;
}

// `path` as Qt would find it from `folder`.
std::string FromFolder(std::string_view path, std::string_view folder) {
  if (path.empty() || path.front() == '/' || folder.empty()) return std::string(path);
  std::string absolute(folder);
  if (!absolute.ends_with('/')) absolute += '/';
  return absolute.append(path);
}

}  // namespace

std::optional<int> HandleCommandLine(int argc, const char* const* argv, const ProgramInfo& program,
                                     std::ostream& out, std::ostream& err) {
  for (int i = 1; i < argc; ++i) {
    const std::string_view arg = argv[i];
    if (arg == "--help" || arg == "-h") {
      out << "Usage: " << program.name << " [--help] [--version] [Qt options]\n" << program.usage;
      return 0;
    }
    if (arg == "--version") {
      out << program.name << ' ' << program.version << '\n';
      return 0;
    }
  }
  if (ComplainOfArguments(argc, argv, program, err)) return BadUsage;
  return std::nullopt;
}

QtCommandLine::QtCommandLine(int argc, const char* const* argv, std::string_view startedIn)
    : words_(argv, argv + argc), argc_(argc) {
  for (std::size_t i = 1; i < words_.size(); ++i) {
    const Word word = Read(words_[i]);
    if (!word.option) continue;
    if (ValueFollows(word) && ++i == words_.size()) break;
    if (!word.option->namesPath) continue;
    std::string& arg = words_[i];
    const std::size_t start = word.joined ? arg.find('=') + 1 : 0;
    arg = arg.substr(0, start) + FromFolder(std::string_view(arg).substr(start), startedIn);
  }
  for (std::string& word : words_) pointers_.push_back(word.data());
  pointers_.push_back(nullptr);
}

std::string_view FolderStartedIn() {
  const char* folder = std::getenv("PELMO_STARTED_IN");
  return folder ? folder : "";
}

}  // namespace platform
