// Text files: integer tokens, lines, Ctrl-Z, the buffer's edges, open errors and error texts.
#include "textfile.h"

#include <gtest/gtest.h>

#include "errors.h"
#include "scratch_directory.h"

#include <stdlib.h>

#include <cerrno>
#include <climits>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

namespace platform {
namespace {

namespace fs = std::filesystem;

// Bytes spelled out once; all text here is Latin-1, one byte per character.
const std::string CtrlZ = "\x1A";
// A hexadecimal escape swallows every hexadecimal digit after it, so these bytes are joined with +
// where such text follows: "\xBF7" or "\xF6ff" in one literal would be a single oversized escape.
const std::string ByteOrderMark = "\xEF\xBB\xBF";
const std::string UUmlaut = "\xFC";
const std::string OUmlaut = "\xF6";

using pelmo_test::ErrorCodeOf;
using pelmo_test::ScratchDirectory;
using pelmo_test::WriteFile;

// Opens one small file per case. Tests built directly on this fixture read from the disk unless
// they set a source themselves.
class TextFileTest : public ::testing::Test {
 protected:
  // The source is set for the whole platform, not for one TextFile, so it is taken away here; left
  // in place, it would answer for the disk files of later tests.
  ~TextFileTest() override { platform::SetFileSource({}); }

  // Opens `bytes` as the file "data.txt", from the disk or from a source in memory.
  void Open(const std::string& bytes) {
    if (fromSource_) {
      // The bytes are captured by value because the source stays installed after Open returns,
      // when the caller's string may be gone, and a later Reset asks it again.
      platform::SetFileSource([bytes](const std::string& name, std::string& out) {
        if (name != "data.txt") return false;
        out = bytes;
        return true;
      });
    } else {
      WriteFile("data.txt", bytes);
    }
    // The file may still be open from the case before: the loops call Open repeatedly without
    // Close and rely on Reset to start over.
    file.Reset("data.txt");
  }

  // Makes exactly `count` reads and does not ask for Eof, so a count beyond the tokens in the file
  // also checks the answers past its end.
  std::vector<std::int32_t> ReadIntegers(std::size_t count) {
    std::vector<std::int32_t> values;
    while (values.size() < count) values.push_back(file.ReadInteger());
    return values;
  }

  std::vector<std::string> ReadLines(std::size_t count) {
    std::vector<std::string> lines;
    while (lines.size() < count) lines.push_back(file.ReadLine());
    return lines;
  }

  // Declared before the file so that it is destroyed after it: members go in reverse order, and
  // the TextFile is gone before its folder's object is.
  ScratchDirectory directory;
  TextFile file;
  bool fromSource_ = false;
};

// The same reading, whether the file comes from the disk or, as on the page, from memory.
class TextReadTest : public TextFileTest, public ::testing::WithParamInterface<bool> {
 protected:
  TextReadTest() { fromSource_ = GetParam(); }
};

// Hexadecimal tokens may fill all 32 bits and are taken as two's complement: $FFFFFFFF is -1, and
// its negation 1. Decimal tokens must fit the signed range, whose lower end is accepted too.
TEST(ParseIntegerTokenTest, AcceptsDecimalAndHexadecimalForms) {
  const struct {
    std::string token;
    std::int32_t value;
  } cases[] = {
      {"7", 7},
      {"+7", 7},
      {"007", 7},
      {"-3", -3},
      {"0", 0},
      {"-0", 0},
      {"2147483647", INT_MAX},
      {"-2147483648", INT_MIN},
      {"00000000000000000000000000000042", 42},
      {"$1F", 31},
      {"0x1f", 31},
      {"0X1f", 31},
      {"x1F", 31},
      {"X1f", 31},
      {"+$1F", 31},
      {"-$1F", -31},
      {"$FFFFFFFF", -1},
      {"$7FFFFFFF", INT_MAX},
      {"$80000000", INT_MIN},
      {"-$80000000", INT_MIN},  // negation wraps
      {"-$FFFFFFFF", 1},
      {"$000000000001F", 31},  // leading zeros do not count against the width
      {"0x0", 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.token);
    // No case expects 12345, so a parser that reports success without storing a value fails.
    std::int32_t value = 12345;
    EXPECT_TRUE(ParseIntegerToken(c.token, value));
    EXPECT_EQ(value, c.value);
  }
}

// The decimal limit depends on the sign: 2147483648 is rejected although -2147483648 is accepted.
// Hexadecimal digits need a marker, so a bare B is no number, and a ninth significant digit is
// refused rather than cut off, as in $100000000, whose low 32 bits are zero.
TEST(ParseIntegerTokenTest, RejectsEverythingElse) {
  const std::string rejected[] = {
      "",
      "+",
      "-",
      "$",
      "x",
      "0x",
      "-0X",
      "B",
      "7,5",
      "7.5",
      "1e3",
      "7a",
      "+-7",
      "--7",
      "$-1",
      "0x1G",
      "$FFFFFFFFF",
      "$100000000",
      "2147483648",
      "+2147483648",
      "-2147483649",
      "99999999999999999999999999999999",
      ByteOrderMark + "7",
      "7\xA0",
      "\xB7",
  };
  for (const std::string& token : rejected) {
    SCOPED_TRACE(token);
    std::int32_t value = 0;
    // Only the refusal is checked; what a rejected token leaves in `value` is not fixed by this
    // test.
    EXPECT_FALSE(ParseIntegerToken(token, value));
  }
}

// Blanks and control bytes separate tokens, and a token ends after 32 bytes at the latest. Thirty
// zeros and "123" make 33 bytes: the first 32 end in "12" and give 12, the last byte gives 3. In
// the hexadecimal case the $ and 31 zeros give 0, and the 7 left over is read as a decimal token.
// The string of control bytes needs its explicit length 6 because it begins with NUL.
TEST_P(TextReadTest, ReadIntegerTakesTokensBetweenControlBytes) {
  const struct {
    const char* name;
    std::string bytes;
    std::vector<std::int32_t> values;  // also read past the end, where 0 is answered
  } cases[] = {
      {"one line", "1 -2 3", {1, -2, 3, 0, 0}},
      {"LF lines", "1\n2\n3\n", {1, 2, 3, 0}},
      {"CR LF lines", "1\r\n2\r\n3\r\n", {1, 2, 3, 0}},
      {"blank lines and tabs", "\r\n\t 1\t\t2\n\n\n\t3 \n \n", {1, 2, 3, 0}},
      {"other control bytes", std::string("\0\x01 1\x1F\x07", 6) + "2\f3\v", {1, 2, 3, 0}},
      {"empty file", "", {0, 0}},
      {"only blanks", " \r\n\t ", {0}},
      {"Ctrl-Z ends the file", "1 2" + CtrlZ + " 3 4", {1, 2, 0, 0}},
      {"Ctrl-Z ends a token", "12" + CtrlZ + "34", {12, 0}},
      {"Ctrl-Z first", CtrlZ + "1 2", {0, 0}},
      {"32-byte token", std::string(31, '0') + "9 8", {9, 8}},
      {"33-byte token splits after 32", std::string(30, '0') + "123 4", {12, 3, 4}},
      {"long hexadecimal run splits", "$" + std::string(31, '0') + "7", {0, 7}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Open(c.bytes);
    EXPECT_EQ(ReadIntegers(c.values.size()), c.values);
  }
}

// A bad character does not separate tokens: "7,5" is one token and fails as a whole, without first
// giving 7.
TEST_P(TextReadTest, ReadIntegerRaisesInvalidNumericInputAfterTheGoodTokens) {
  const struct {
    const char* name;
    std::string bytes;
    std::vector<std::int32_t> before;
  } cases[] = {
      {"comma", "1 2 7,5 4", {1, 2}},
      {"letter", "1\nB\n3", {1}},
      {"out of range", "2147483647 2147483648", {INT_MAX}},
      {"sign alone", "5 - 6", {5}},
      {"marker alone", "$", {}},
      {"byte-order mark", ByteOrderMark + "7 8", {}},
      {"33 digits overflow once split", std::string(33, '9'), {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Open(c.bytes);
    // With an empty `before` nothing is read here, so the very first token must raise the error.
    EXPECT_EQ(ReadIntegers(c.before.size()), c.before);
    EXPECT_EQ(ErrorCodeOf([&] { file.ReadInteger(); }), ioerror::InvalidNumericInput);
  }
}

// Only a line feed ends a line; a carriage return is dropped wherever it stands, so
// "karo\rherz\rpik\r" is the single line "karoherzpik". A final line feed starts no further line,
// but reading past the end gives "" as an empty line does, so a caller needs Eof to tell them
// apart.
TEST_P(TextReadTest, ReadLineSplitsAtLineFeedAndCarriageReturnLineFeed) {
  const struct {
    const char* name;
    std::string bytes;
    std::vector<std::string> lines;  // also read past the end, where "" is answered
  } cases[] = {
      {"LF", "karo\nherz\n", {"karo", "herz", ""}},
      {"CR LF", "karo\r\nherz\r\n", {"karo", "herz", ""}},
      {"last line without line end", "karo\nherz", {"karo", "herz", ""}},
      {"blanks and tabs kept", " karo \t\n\tpik\r\n", {" karo \t", "\tpik", ""}},
      {"empty lines", "\n\r\nkaro\n\n", {"", "", "karo", "", ""}},
      {"CR alone is dropped", "karo\rherz\rpik\r", {"karoherzpik", ""}},
      {"CR before CR LF", "ka\r\r\nro", {"ka", "ro"}},
      {"CR at the very end", "karo\r", {"karo", ""}},
      {"bytes above 127 and NUL kept",
       "k\xE4r\xF6\n\xEF\xBB\xBFpik\n" + std::string("a\0b", 3),
       {"k\xE4r\xF6", "\xEF\xBB\xBFpik", std::string("a\0b", 3)}},
      {"Ctrl-Z ends the file", "karo\nhe" + CtrlZ + "rz\npik\n", {"karo", "he", "", ""}},
      {"empty file", "", {"", ""}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Open(c.bytes);
    EXPECT_EQ(ReadLines(c.lines.size()), c.lines);
  }
}

// The reader fills a buffer of 64 KiB; tokens, lines and CR LF pairs that straddle its edge
// must come out whole.
TEST_P(TextReadTest, ReadsAcrossTheBufferEdge) {
  constexpr std::size_t edge = 64 * 1024;
  // The padding runs from 65533 to 65537 bytes. At 65533 the edge falls between 123 and 456; at
  // 65535 the carriage return is the last byte of the first buffer and its line feed the first of
  // the next.
  for (std::size_t padding = edge - 3; padding <= edge + 1; ++padding) {
    SCOPED_TRACE(padding);
    Open(std::string(padding, ' ') + "123456 -7");
    EXPECT_EQ(ReadIntegers(3), (std::vector<std::int32_t>{123456, -7, 0}));

    const std::string longLine(padding, 'k');
    Open(longLine + "\r\npik\r\n");
    EXPECT_EQ(ReadLines(3), (std::vector<std::string>{longLine, "pik", ""}));

    // With 65535 bytes of padding, what follows the carriage return is known only after a refill;
    // it must still be dropped without ending the line.
    Open(longLine + "\rpik");
    EXPECT_EQ(ReadLines(2), (std::vector<std::string>{longLine + "pik", ""}));
  }
}

TEST_P(TextReadTest, KeepsAVeryLongLineWhole) {
  std::string huge;
  // More than 45 buffers without a line feed. After each multiple of 7 comes a carriage return
  // instead of a blank, so the line begins "0\r1 2 3" and must be read as "01 2 3".
  for (int i = 0; huge.size() < 3'000'000; ++i) huge += std::to_string(i) + (i % 7 ? " " : "\r");
  std::string expected = huge;
  std::erase(expected, '\r');
  Open(huge + "\nnext");
  EXPECT_EQ(file.ReadLine(), expected);
  EXPECT_EQ(file.ReadLine(), "next");
}

// Bytes behind Ctrl-Z do not count as left, while a lone line end does.
TEST_P(TextReadTest, EofIsTrueOnlyWhenNothingIsLeftBeforeCtrlZOrTheEnd) {
  Open("");
  EXPECT_TRUE(file.Eof());

  Open(CtrlZ + "7");
  EXPECT_TRUE(file.Eof());

  Open("7\n");
  EXPECT_FALSE(file.Eof());
  EXPECT_EQ(file.ReadInteger(), 7);
  EXPECT_FALSE(file.Eof());  // the line end is still unread
  // ReadInteger stops before the line end, so a ReadLine after the last number of a line returns
  // the empty rest and moves to the next line.
  EXPECT_EQ(file.ReadLine(), "");
  EXPECT_TRUE(file.Eof());
}

TEST_P(TextReadTest, ResetAgainStartsFromTheFirstByte) {
  Open("1 2 3");
  EXPECT_EQ(file.ReadInteger(), 1);
  EXPECT_EQ(file.ReadInteger(), 2);
  // Called on a file that is still open, with the 3 unread; the next read must give 1, not 3.
  file.Reset("data.txt");
  EXPECT_EQ(file.ReadInteger(), 1);
  file.Close();
}

// The parameter becomes `fromSource_`, so each test above runs twice, with Disk or Memory at the
// end of its name.
INSTANTIATE_TEST_SUITE_P(DiskAndMemory, TextReadTest, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? "Memory" : "Disk"; });

// A source's file that is not there is not found, named as a file on disk would be.
TEST_F(TextFileTest, ASourceAnswersOnlyForItsOwnFiles) {
  WriteFile("werte.txt", "7");  // on the disk, not in the source
  // The source fills in "8" even when it answers false, and the disk holds a "7" under the missing
  // name. Neither may be used: the returned bool alone decides, and there is no falling back to
  // the disk.
  platform::SetFileSource([](const std::string& name, std::string& bytes) {
    bytes = "8";
    return name == "sorten.txt";
  });
  try {
    file.Reset("werte.txt");
    FAIL() << "a file the source lacks was found";
  } catch (const EInOutError& error) {
    EXPECT_EQ(error.ErrorCode(), ioerror::FileNotFound);
    EXPECT_EQ(error.FileName(), "werte.txt");
  }
  // A failed Reset does not spoil the object; the same TextFile can open another file.
  file.Reset("sorten.txt");
  EXPECT_EQ(file.ReadInteger(), 8);
  file.Close();
  EXPECT_THROW(file.ReadInteger(), EInOutError) << "closed";
}

// Each kind of failure must come out of Reset itself. That matters for the directory, since a
// POSIX system can open one for reading and fail only at the first read.
TEST_F(TextFileTest, ResetMapsSystemErrorsToRunTimeCodes) {
  WriteFile("plain.txt", "7");
  fs::create_directory("folder");
  const struct {
    const char* name;
    std::string fileName;
    int code;
  } cases[] = {
      {"missing file", "werte.txt", ioerror::FileNotFound},
      {"missing directory", "nowhere/werte.txt", ioerror::FileNotFound},
      {"empty name", "", ioerror::InvalidFileName},
      {"path through a file", "plain.txt/werte.txt", ioerror::InvalidFileName},
      {"name too long", std::string(5000, 'w'), ioerror::InvalidFileName},
      {"directory", "folder", ioerror::AccessDenied},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(ErrorCodeOf([&] { file.Reset(c.fileName); }), c.code);
    // A failed open leaves the file closed.
    EXPECT_EQ(ErrorCodeOf([&] { file.ReadLine(); }), ioerror::FileNotOpen);
  }
}

// Being closed is an error for Close and Eof too, so closing twice raises. Each operation is tried
// on a file that was never opened and on one opened and closed again.
TEST_F(TextFileTest, OperationsOnAClosedFileRaiseFileNotOpen) {
  const struct {
    const char* name;
    std::function<void(TextFile&)> operation;
  } operations[] = {
      {"ReadInteger", [](TextFile& f) { f.ReadInteger(); }},
      {"ReadLine", [](TextFile& f) { f.ReadLine(); }},
      {"Eof", [](TextFile& f) { f.Eof(); }},
      {"Close", [](TextFile& f) { f.Close(); }},
  };
  for (const auto& o : operations) {
    SCOPED_TRACE(o.name);
    TextFile neverOpened;
    EXPECT_EQ(ErrorCodeOf([&] { o.operation(neverOpened); }), ioerror::FileNotOpen);

    Open("1\n");
    file.Close();
    EXPECT_EQ(ErrorCodeOf([&] { o.operation(file); }), ioerror::FileNotOpen);
  }
}

// A read that the system fails must raise a read fault, not look like the end of the file.
TEST_F(TextFileTest, ReadFailureFromTheSystemRaisesAReadFault) {
  const char* unreadable = "/proc/self/mem";  // opens, but its first page cannot be read: EIO
  if (!fs::exists(unreadable)) GTEST_SKIP() << "no " << unreadable;
  file.Reset(unreadable);
  // Two reads in a row must both raise: after the first fault the file must not pass for ended,
  // where ReadLine would answer "" and ReadInteger 0.
  EXPECT_EQ(ErrorCodeOf([&] { file.ReadLine(); }), ioerror::ReadFault);
  EXPECT_EQ(ErrorCodeOf([&] { file.ReadInteger(); }), ioerror::ReadFault);
}

// Low errno numbers must not pass for the run-time library's codes of the same number.
TEST(CodeForErrnoTest, MapsEachSystemErrorToItsCode) {
  // On Linux EINTR is 4 and EIO is 5; passed through unchanged, they would carry the texts for too
  // many open files and for denied access. ENOSPC and ELOOP stand for errors without a code of
  // their own, which keep their number.
  const struct {
    const char* name;
    int error, code;
  } cases[] = {
      {"ENOENT", ENOENT, ioerror::FileNotFound},
      {"ENOTDIR", ENOTDIR, ioerror::InvalidFileName},
      {"ENAMETOOLONG", ENAMETOOLONG, ioerror::InvalidFileName},
      {"EINVAL", EINVAL, ioerror::InvalidFileName},
      {"EMFILE", EMFILE, ioerror::TooManyOpenFiles},
      {"ENFILE", ENFILE, ioerror::TooManyOpenFiles},
      {"EACCES", EACCES, ioerror::AccessDenied},
      {"EPERM", EPERM, ioerror::AccessDenied},
      {"EISDIR", EISDIR, ioerror::AccessDenied},
      {"EIO", EIO, ioerror::ReadFault},
      {"EINTR", EINTR, ioerror::ReadFault},
      {"ENOSPC", ENOSPC, ENOSPC},
      {"ELOOP", ELOOP, ELOOP},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(CodeForErrno(c.error), c.code);
  }
}

// Codes without a text of their own, here 42, 103 and 0, fall back to "E/A-Fehler" and the number.
// The umlauts must be single Latin-1 bytes, so a UTF-8 text would fail the comparison.
TEST(EInOutErrorTest, CarriesItsCodeAndItsLatin1Text) {
  const struct {
    int code;
    std::string text;
  } cases[] = {
      {2, "Datei nicht gefunden"},
      {3, "Ung" + UUmlaut + "ltiger Dateiname"},
      {4, "Zu viele ge" + OUmlaut + "ffnete Dateien"},
      {5, "Dateizugriff verweigert"},
      {100, "Versuch hinter dem Dateiende zu lesen"},
      {101, "Zu wenig Speicherplatz"},
      {106, "Ung" + UUmlaut + "ltige numerische Eingabe"},
      {42, "E/A-Fehler 42"},
      {103, "E/A-Fehler 103"},
      {0, "E/A-Fehler 0"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.code);
    EXPECT_EQ(EInOutError::MessageFor(c.code), c.text);
    const EInOutError error(c.code);
    EXPECT_EQ(error.ErrorCode(), c.code);
    EXPECT_EQ(std::string(error.what()), c.text);
  }
}

}  // namespace
}  // namespace platform
