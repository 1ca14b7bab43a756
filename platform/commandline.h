// The command line of both programs: --help and --version, answered on the terminal without a
// display, and Qt's own options, which are left to Qt. Anything else is an error. No Qt here,
// so that nothing needs a display before the answer.
#pragma once

#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

struct ProgramInfo {
  std::string name;     // "d_pelmo"
  std::string version;  // "1.0"
  std::string usage;    // what --help prints after the usage line
};

// The exit status to end the program with at once, or nothing to go on and start the window.
std::optional<int> HandleCommandLine(int argc, const char* const* argv, const ProgramInfo& program,
                                     std::ostream& out, std::ostream& err);

// A command line HandleCommandLine accepted, as handed on to Qt: argc and argv as QApplication
// takes them, alive as long as this object.
class QtCommandLine {
 public:
  // `startedIn`: the folder the program was started in when a launcher has since changed the
  // working folder (empty if not). Relative paths in Qt's options are made absolute against it,
  // so that they still name what the user meant.
  QtCommandLine(int argc, const char* const* argv, std::string_view startedIn);
  QtCommandLine(const QtCommandLine&) = delete;
  QtCommandLine& operator=(const QtCommandLine&) = delete;

  int& argc() { return argc_; }
  char** argv() { return pointers_.data(); }
  const std::vector<std::string>& Words() const { return words_; }

 private:
  std::vector<std::string> words_;
  std::vector<char*> pointers_;  // into words_, ended by a null pointer as argv is
  int argc_;
};

// The folder the game's launcher was started in, which it passes on before it changes into the
// folder of the card files; empty when the program was started otherwise.
std::string_view FolderStartedIn();

}  // namespace platform
