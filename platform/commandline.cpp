// Our two options and the options Qt takes itself (QGuiApplication, QApplication and the X11
// platform plugin), with one dash or two, as Qt accepts them.
#include "commandline.h"

#include <algorithm>
#include <array>
#include <string_view>

namespace platform {

namespace {

constexpr int BadUsage = 2;

// Qt's options that take a value: "-style fusion" or "-style=fusion".
constexpr std::array<std::string_view, 15> QtOptionsWithValue = {
    "platform",     "platformpluginpath", "platformtheme", "plugin", "qwindowgeometry",
    "qwindowtitle", "qwindowicon",        "session",       "style",  "stylesheet",
    "display",      "geometry",           "name",          "title",  "visual"};
// Qt's options that stand alone.
constexpr std::array<std::string_view, 6> QtFlags = {"reverse", "widgetcount", "nograb",
                                                     "dograb",  "sync",        "qmljsdebugger"};

bool Contains(const auto& names, std::string_view name) {
  return std::find(names.begin(), names.end(), name) != names.end();
}

// The option's name without its dashes and without a value joined by "=".
std::string_view NameOf(std::string_view arg) {
  arg.remove_prefix(arg.starts_with("--") ? 2 : 1);
  return arg.substr(0, arg.find('='));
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
  for (int i = 1; i < argc; ++i) {
    const std::string_view arg = argv[i];
    const bool option = arg.size() > 1 && arg.front() == '-';
    const std::string_view name = option ? NameOf(arg) : std::string_view();
    if (option && Contains(QtFlags, name)) continue;
    if (option && Contains(QtOptionsWithValue, name)) {
      if (arg.find('=') == std::string_view::npos) ++i;  // the value follows
      continue;
    }
    err << program.name << ": " << (option ? "unknown option " : "unexpected argument ") << arg
        << " (try " << program.name << " --help)\n";
    return BadUsage;
  }
  return std::nullopt;
}

}  // namespace platform
