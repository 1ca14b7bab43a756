// The command line: our two options answered at once, Qt's own options left to Qt, anything
// else an error.
#include "commandline.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

namespace platform {
namespace {

const ProgramInfo Program{"d_pelmo", "1.0", "A card game.\n"};

struct Case {
  const char* name;
  std::vector<const char*> args;
  std::optional<int> status;  // nothing: the program goes on
  const char* out;            // the start of what is printed
  const char* err;
};
void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }

class CommandLineTest : public testing::TestWithParam<Case> {};

TEST_P(CommandLineTest, AnswersOrGoesOn) {
  const Case& c = GetParam();
  std::vector<const char*> argv = {"d_pelmo"};
  argv.insert(argv.end(), c.args.begin(), c.args.end());
  std::ostringstream out, err;
  EXPECT_EQ(HandleCommandLine(static_cast<int>(argv.size()), argv.data(), Program, out, err),
            c.status);
  const std::string printed = out.str(), complained = err.str();
  EXPECT_TRUE(printed.starts_with(c.out)) << printed;
  EXPECT_TRUE(complained.starts_with(c.err)) << complained;
  if (*c.err) {
    EXPECT_EQ(std::count(complained.begin(), complained.end(), '\n'), 1) << "one line";
  }
}

INSTANTIATE_TEST_SUITE_P(
    Arguments, CommandLineTest,
    testing::Values(
        Case{"None", {}, std::nullopt, "", ""},
        Case{"Help", {"--help"}, 0, "Usage: d_pelmo [--help] [--version] [Qt options]\nA card", ""},
        Case{"Version", {"--version"}, 0, "d_pelmo 1.0\n", ""},
        Case{"HelpAfterAQtOption", {"-platform", "offscreen", "--help"}, 0, "Usage:", ""},
        Case{"QtOptions",
             {"-platform", "xcb", "--style=fusion", "-reverse", "-display", ":1", "-qwindowtitle",
              "x"},
             std::nullopt,
             "",
             ""},
        Case{"UnknownOption", {"--frobnicate"}, 2, "", "d_pelmo: unknown option --frobnicate"},
        Case{"UnknownSingleDash", {"-x"}, 2, "", "d_pelmo: unknown option -x"},
        Case{"AnArgument", {"werte.txt"}, 2, "", "d_pelmo: unexpected argument werte.txt"},
        Case{"AQtOptionsValueIsNoArgument", {"-style", "werte.txt"}, std::nullopt, "", ""}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace platform
