// The command line: our two options answered at once, Qt's own options left to Qt in the forms
// Qt 6.4 reads, anything else an error; and relative paths in Qt's options made absolute for a
// program that runs in another folder than the one it was started in.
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

// Every option of Qt's in every form Qt 6.4 reads it: a value as the next argument, after "="
// where Qt reads that too, and one dash or two.
class QtFormTest : public testing::TestWithParam<std::vector<const char*>> {};

TEST_P(QtFormTest, IsLeftToQt) {
  std::vector<const char*> argv = {"d_pelmo"};
  argv.insert(argv.end(), GetParam().begin(), GetParam().end());
  std::ostringstream out, err;
  EXPECT_EQ(HandleCommandLine(static_cast<int>(argv.size()), argv.data(), Program, out, err),
            std::nullopt)
      << err.str();
}

using Args = std::vector<const char*>;
INSTANTIATE_TEST_SUITE_P(
    Accepted, QtFormTest,
    testing::Values(Args{"-platform", "xcb"}, Args{"--platform", "offscreen:size=800x600"},
                    Args{"-platformpluginpath", "plugins"}, Args{"-platformtheme", "gtk3"},
                    Args{"-plugin", "evdevtouch"}, Args{"-plugin", "a", "--plugin", "b"},
                    Args{"-qmljsdebugger=port:1234"}, Args{"--qmljsdebugger", "port:1234"},
                    Args{"-qwindowgeometry", "800x600+0+0"}, Args{"-qwindowicon", "icon"},
                    Args{"-qwindowtitle", "PELMO"}, Args{"-reverse"}, Args{"--reverse"},
                    Args{"-session", "id_key"}, Args{"-style", "fusion"}, Args{"-style=fusion"},
                    Args{"--style=fusion"}, Args{"--style", "fusion"},
                    Args{"-stylesheet", "my.qss"}, Args{"-stylesheet=my.qss"},
                    Args{"--stylesheet=my.qss"}, Args{"-widgetcount"}, Args{"-display", ":1"},
                    Args{"--display", ":1"}, Args{"-geometry", "800x600"}, Args{"-title", "PELMO"},
                    Args{"-icon", "icon"}, Args{"-name", "pelmo"}, Args{"-visual", "0x21"},
                    Args{"-nograb"}, Args{"--dograb"},
                    // A value is the next argument whatever it looks like, as Qt takes it.
                    Args{"-qwindowtitle", "-frobnicate"}));

// Forms Qt does not read, options Qt 6.4 no longer has or never documented, and a value missing
// at the end: an error, in one line.
INSTANTIATE_TEST_SUITE_P(
    Refused, CommandLineTest,
    testing::Values(
        Case{"JoinedValueQtReadsOnlyNext",
             {"-platform=xcb"},
             2,
             "",
             "d_pelmo: unknown option -platform=xcb"},
        Case{"JoinedValueWithTwoDashes",
             {"--display=:1"},
             2,
             "",
             "d_pelmo: unknown option --display=:1"},
        Case{"FlagWithAValue", {"-reverse=yes"}, 2, "", "d_pelmo: unknown option -reverse=yes"},
        Case{"ThreeDashes", {"---style", "fusion"}, 2, "", "d_pelmo: unknown option ---style"},
        Case{"OptionOfOlderQts", {"-sync"}, 2, "", "d_pelmo: unknown option -sync"},
        Case{"Undocumented", {"-testability"}, 2, "", "d_pelmo: unknown option -testability"},
        Case{"CaseMatters", {"-Style", "fusion"}, 2, "", "d_pelmo: unknown option -Style"},
        Case{"ValueMissing",
             {"-reverse", "-qwindowtitle"},
             2,
             "",
             "d_pelmo: option -qwindowtitle needs a value"},
        Case{"JoinableValueMissing",
             {"--stylesheet"},
             2,
             "",
             "d_pelmo: option --stylesheet needs a value"}),
    [](const auto& info) { return std::string(info.param.name); });

struct PathCase {
  const char* name;
  std::vector<const char*> args;
  const char* startedIn;
  std::vector<std::string> handedOn;  // the arguments after the program's name
};
void PrintTo(const PathCase& c, std::ostream* os) { *os << c.name; }

class QtCommandLineTest : public testing::TestWithParam<PathCase> {};

TEST_P(QtCommandLineTest, MakesRelativePathsAbsolute) {
  const PathCase& c = GetParam();
  std::vector<const char*> argv = {"d_pelmo"};
  argv.insert(argv.end(), c.args.begin(), c.args.end());
  QtCommandLine line(static_cast<int>(argv.size()), argv.data(), c.startedIn);
  std::vector<std::string> expected = {"d_pelmo"};
  expected.insert(expected.end(), c.handedOn.begin(), c.handedOn.end());
  EXPECT_EQ(line.Words(), expected);
  ASSERT_EQ(line.argc(), static_cast<int>(expected.size()));
  for (int i = 0; i < line.argc(); ++i) EXPECT_EQ(line.argv()[i], expected[i]);
  EXPECT_EQ(line.argv()[line.argc()], nullptr);
}

INSTANTIATE_TEST_SUITE_P(
    Paths, QtCommandLineTest,
    testing::Values(
        PathCase{"StylesheetNext",
                 {"-stylesheet", "my.qss"},
                 "/home/ann",
                 {"-stylesheet", "/home/ann/my.qss"}},
        PathCase{"StylesheetJoined",
                 {"--stylesheet=../my.qss"},
                 "/home/ann/",
                 {"--stylesheet=/home/ann/../my.qss"}},
        PathCase{"PluginPath",
                 {"--platformpluginpath", "qt/plugins", "-reverse"},
                 "/srv",
                 {"--platformpluginpath", "/srv/qt/plugins", "-reverse"}},
        PathCase{"AbsoluteStays",
                 {"-stylesheet", "/etc/my.qss"},
                 "/home/ann",
                 {"-stylesheet", "/etc/my.qss"}},
        PathCase{"EmptyStays", {"-stylesheet="}, "/home/ann", {"-stylesheet="}},
        PathCase{"NotStartedElsewhere", {"-stylesheet", "my.qss"}, "", {"-stylesheet", "my.qss"}},
        // A relative window icon is the name of a theme icon, and a title only looks like a path.
        PathCase{
            "OtherValuesStay",
            {"-qwindowicon", "my.png", "-qwindowtitle", "-stylesheet=my.qss", "-style", "my"},
            "/home/ann",
            {"-qwindowicon", "my.png", "-qwindowtitle", "-stylesheet=my.qss", "-style", "my"}}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace platform
