// Loading the deck from "werte.txt" and "sorten.txt": layouts, short and long files, bad
// tokens and what stays loaded after a failure.
#include "cardfiles.h"

#include "gamestate.h"
#include "textfile.h"

#include <gtest/gtest.h>

#include "errors.h"
#include "scratch_directory.h"
#include "state_guard.h"

#include <stdlib.h>

#include <climits>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using platform::EInOutError;
namespace ioerror = platform::ioerror;

const std::string CtrlZ = "\x1A";
// The UTF-8 mark that some editors put at the start of a file. Neither reader skips it: it spoils
// the first number and becomes part of the first suit.
const std::string ByteOrderMark = "\xEF\xBB\xBF";

using namespace pelmo;
using pelmo_test::ErrorCodeOf;
using pelmo_test::ScratchDirectory;
using pelmo_test::WriteFile;

// Distinct values, so that a card that gets its neighbour's value shows.
std::vector<std::int32_t> GoodValues() {
  // Cards 1 to 32 get 101 to 132. None is 0, so a card that was not loaded cannot pass for a
  // loaded one.
  std::vector<std::int32_t> values;
  for (int cardNo = 1; cardNo <= DeckSize; ++cardNo) values.push_back(100 + cardNo);
  return values;
}

std::vector<std::string> GoodSuits() {
  std::vector<std::string> suits;
  // Eight cards in a row for each suit, with the names spelled as the deck has them.
  for (const char* suit : {"karo", "herz", "kreux", "pik"}) suits.insert(suits.end(), 8, suit);
  return suits;
}

template <typename T>
std::string Join(const std::vector<T>& items, const std::string& separator) {
  std::string text;
  for (const T& item : items) {
    // The separator goes in once there is text before it, so an empty first item would get none;
    // the lists joined here do not start with one.
    if (!text.empty()) text += separator;
    // Decided at compile time, because std::to_string has no form for a string and the other
    // branch would not compile.
    if constexpr (std::is_same_v<T, std::string>) {
      text += item;
    } else {
      text += std::to_string(item);
    }
  }
  return text;
}

// Takes the items from index `from` up to but not including `to`, counted from 0 while cards count
// from 1: Slice(good, 9, 32) holds the 23 values of cards 10 to 32. `to` must not exceed the
// list's size.
template <typename T>
std::vector<T> Slice(const std::vector<T>& items, std::size_t from, std::size_t to) {
  return std::vector<T>(items.begin() + from, items.begin() + to);
}

// `head` is a copy, so the caller's list stays as it was.
template <typename T>
std::vector<T> Concat(std::vector<T> head, const std::vector<T>& tail) {
  head.insert(head.end(), tail.begin(), tail.end());
  return head;
}

std::vector<std::int32_t> LoadedValues() {
  std::vector<std::int32_t> values;
  // Deck is indexed by card number, from 1 to DeckSize, so the card's value ends up at index
  // cardNo - 1 of the list.
  for (int cardNo = 1; cardNo <= DeckSize; ++cardNo) values.push_back(Deck[cardNo].Value);
  return values;
}

std::vector<std::string> LoadedSuits() {
  std::vector<std::string> suits;
  for (int cardNo = 1; cardNo <= DeckSize; ++cardNo) suits.push_back(Deck[cardNo].Suit);
  return suits;
}

// The expected deck column: the given leading entries, then the empty value for the rest.
template <typename T>
std::vector<T> PadToDeck(std::vector<T> leading) {
  leading.resize(DeckSize);
  return leading;
}

// The tests count on a deck with zeros and empty suits at the start, and on file names without a
// path leading into the scratch directory. The members are destroyed in reverse order, the
// directory before the guard.
class CardFilesTest : public ::testing::Test {
 protected:
  pelmo_test::GameStateGuard guard;
  ScratchDirectory directory;
};

struct ValuesCase {
  const char* name;
  std::string bytes;
  std::vector<std::int32_t> values;  // cards 1.. in order; the cards after them keep 0
  // 0 means that the read must end without an error.
  int error = 0;
};

void PrintTo(const ValuesCase& c, std::ostream* os) { *os << c.name; }

class ReadValuesTest : public CardFilesTest, public ::testing::WithParamInterface<ValuesCase> {};

TEST_P(ReadValuesTest, LoadsTheValuesUpToTheFirstFailure) {
  const ValuesCase& c = GetParam();
  WriteFile(ValuesFileName, c.bytes);
  // The error is checked first and the deck afterwards, since a failed read must still leave the
  // cards before the bad token loaded.
  EXPECT_EQ(ErrorCodeOf(ReadValues), c.error);
  EXPECT_EQ(LoadedValues(), PadToDeck(c.values));
  // Reading the values must not touch the suits.
  EXPECT_EQ(LoadedSuits(), PadToDeck<std::string>({}));
}

const std::vector<std::int32_t> good = GoodValues();

// Blanks, tabs and line ends separate numbers in any mix, a short file is no error, and nothing
// after the 32nd number is looked at, not even a bad token. In TokenFormsAndRange $ and 0x start
// hexadecimal numbers: $1F gives 31 and $FFFFFFFF wraps to -1. In the last case 30 zeros and "123"
// make 33 characters: the first 32 are read as 12, the remaining "3" becomes card 2, and card 3
// goes on with 103.
INSTANTIATE_TEST_SUITE_P(
    Layouts, ReadValuesTest,
    ::testing::Values(
        ValuesCase{"OneLine", Join(good, " "), good},
        ValuesCase{"LfLines", Join(good, "\n") + "\n", good},
        ValuesCase{"CrLfLines", Join(good, "\r\n") + "\r\n", good},
        ValuesCase{"BlankLinesAndTabs", "\r\n\t" + Join(good, "\t\n\n \t\r\n") + "\n\n", good},
        ValuesCase{"EmptyFile", "", {}},
        ValuesCase{"ThirtyOneNumbers", Join(Slice(good, 0, 31), " "), Slice(good, 0, 31)},
        ValuesCase{"ThirtyThirdAndAfterIgnored", Join(good, " ") + " 999 B 7,5", good},
        ValuesCase{"CtrlZEndsTheFile", Join(Slice(good, 0, 10), " ") + CtrlZ + " 1 2 3",
                   Slice(good, 0, 10)},
        ValuesCase{"TokenFormsAndRange",
                   "+7 007 7 -3 $1F 0x1f $FFFFFFFF -2147483648 2147483647 " +
                       Join(Slice(good, 9, 32), " "),
                   Concat({7, 7, 7, -3, 31, 31, -1, INT_MIN, INT_MAX}, Slice(good, 9, 32))},
        ValuesCase{"TokenOfThirtyThreeSplitsAfterThirtyTwo",
                   std::string(30, '0') + "123 " + Join(Slice(good, 2, 32), " "),
                   Concat({12, 3}, Slice(good, 2, 32))}),
    [](const auto& info) { return std::string(info.param.name); });

// The read stops at the bad token, so the good numbers after it are not loaded. A token is taken
// whole or not at all: "7,5" does not give a 7. 2147483648 is one more than a 32-bit integer
// holds, and a sign alone is no number.
INSTANTIATE_TEST_SUITE_P(
    BadTokens, ReadValuesTest,
    ::testing::Values(
        ValuesCase{"DecimalComma", Join(Slice(good, 0, 3), " ") + " 7,5 " + Join(good, " "),
                   Slice(good, 0, 3), ioerror::InvalidNumericInput},
        ValuesCase{"Letter", Join(Slice(good, 0, 9), "\n") + "\nB\n" + Join(good, "\n"),
                   Slice(good, 0, 9), ioerror::InvalidNumericInput},
        ValuesCase{"OutOfRange", "5 2147483648 6", {5}, ioerror::InvalidNumericInput},
        ValuesCase{"LastCardBad", Join(Slice(good, 0, 31), " ") + " +", Slice(good, 0, 31),
                   ioerror::InvalidNumericInput},
        ValuesCase{
            "ByteOrderMark", ByteOrderMark + Join(good, " "), {}, ioerror::InvalidNumericInput}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(CardFilesTest, MissingValuesFileIsFileNotFoundAndLoadsNothing) {
  // Caught by hand and not through ErrorCodeOf, because the text that the user reads is checked
  // too.
  try {
    ReadValues();
    // Reached when ReadValues returns normally; FAIL records the failure and leaves the test.
    FAIL() << "no error raised";
  } catch (const EInOutError& error) {
    EXPECT_EQ(error.ErrorCode(), ioerror::FileNotFound);
    EXPECT_STREQ(error.what(), "Datei nicht gefunden");
  }
  EXPECT_EQ(LoadedValues(), PadToDeck<std::int32_t>({}));
}

TEST_F(CardFilesTest, DataFileThatIsADirectoryIsAccessDenied) {
  // The names exist but cannot be read as files, which must be told apart from a missing file.
  fs::create_directory(ValuesFileName);
  fs::create_directory(SuitsFileName);
  EXPECT_EQ(ErrorCodeOf(ReadValues), ioerror::AccessDenied);
  EXPECT_EQ(ErrorCodeOf(ReadSuits), ioerror::AccessDenied);
}

TEST_F(CardFilesTest, MissingSuitsFileKeepsTheValuesLoaded) {
  WriteFile(ValuesFileName, Join(good, " "));
  ReadValues();
  // The two reads are separate steps: when the second one fails, what the first one loaded stays.
  EXPECT_EQ(ErrorCodeOf(ReadSuits), ioerror::FileNotFound);
  EXPECT_EQ(LoadedValues(), good);
  EXPECT_EQ(LoadedSuits(), PadToDeck<std::string>({}));
}

// Without an error field, since no content of the file is expected to make ReadSuits fail.
struct SuitsCase {
  const char* name;
  std::string bytes;
  std::vector<std::string> suits;  // cards 1.. in order; the cards after them keep ""
};

void PrintTo(const SuitsCase& c, std::ostream* os) { *os << c.name; }

class ReadSuitsTest : public CardFilesTest, public ::testing::WithParamInterface<SuitsCase> {};

TEST_P(ReadSuitsTest, LoadsOneLinePerCard) {
  const SuitsCase& c = GetParam();
  WriteFile(SuitsFileName, c.bytes);
  // Called directly: an error raised here leaves the test and fails it.
  ReadSuits();
  EXPECT_EQ(LoadedSuits(), PadToDeck(c.suits));
  EXPECT_EQ(LoadedValues(), PadToDeck<std::int32_t>({}));
}

const std::vector<std::string> suits = GoodSuits();

// A line is kept as it is, blanks included, and an empty one still uses up a card: after "karo"
// and two empty lines "herz" lands on card 4. A line ends at LF; the CR is dropped. With CR alone
// there is thus no line end at all, and the 32 names run together into card 1's suit while the
// other cards stay empty.
INSTANTIATE_TEST_SUITE_P(
    Lines, ReadSuitsTest,
    ::testing::Values(
        SuitsCase{"LfLines", Join(suits, "\n") + "\n", suits},
        SuitsCase{"CrLfLines", Join(suits, "\r\n") + "\r\n", suits},
        SuitsCase{"LastLineWithoutLineEnd", Join(suits, "\n"), suits},
        SuitsCase{"LinesAfterTheThirtySecondIgnored", Join(suits, "\n") + "\nextra\nmore\n", suits},
        SuitsCase{"FewerThanThirtyTwoLines", "karo\nherz\nkreux\n", {"karo", "herz", "kreux"}},
        SuitsCase{"BlanksAndTabsKept", "karo \n\tpik\n herz\t\n", {"karo ", "\tpik", " herz\t"}},
        SuitsCase{"EmptyLinesGiveEmptySuits", "karo\n\n\r\nherz\n", {"karo", "", "", "herz"}},
        SuitsCase{"CrAloneRunsTheNamesTogether", Join(suits, "\r") + "\r", {Join(suits, "")}},
        SuitsCase{"BytesAbove127Kept", "k\xE4ro\n\xFC\xFF\n", {"k\xE4ro", "\xFC\xFF"}},
        SuitsCase{"ByteOrderMarkBelongsToTheFirstLine",
                  ByteOrderMark + "karo\nherz\n",
                  {ByteOrderMark + "karo", "herz"}}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
