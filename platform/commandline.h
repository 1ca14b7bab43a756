// The command line of both programs: --help and --version, answered on the terminal without a
// display, and Qt's own options, which are left to Qt. Anything else is an error. No Qt here,
// so that nothing needs a display before the answer.
#pragma once

#include <optional>
#include <ostream>
#include <string>

namespace platform {

struct ProgramInfo {
  std::string name;     // "d_pelmo"
  std::string version;  // "1.0"
  std::string usage;    // what --help prints after the usage line
};

// The exit status to end the program with at once, or nothing to go on and start the window.
std::optional<int> HandleCommandLine(int argc, const char* const* argv, const ProgramInfo& program,
                                     std::ostream& out, std::ostream& err);

}  // namespace platform
