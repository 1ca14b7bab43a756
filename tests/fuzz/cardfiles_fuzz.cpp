// Fuzzes the card data file reader: any bytes in "werte.txt" and "sorten.txt" must load the deck
// exactly as a plain model of the two formats predicts, or fail with the predicted input/output
// error; and the integer token parser must agree with a separately written one.
//
// One input holds both files: the values file up to the first Separator, the suits file after it.
// Without a Separator there is no suits file at all, which exercises the missing-file path.
#include <fcntl.h>
#include <stdio.h>
#include <stdlib.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <exception>
#include <string>
#include <string_view>

#include "cardfiles.h"
#include "gamestate.h"
#include "textfile.h"

namespace {

using namespace pelmo;

constexpr std::string_view Separator = "\n==sorten.txt==\n";

constexpr int NoError = 0;

// Bytes as C escapes where they would not show, for the failure messages.
std::string Printable(std::string_view bytes) {
  std::string text;
  for (unsigned char c : bytes) {
    if (c >= 32 && c < 127 && c != '\\' && c != '"') {
      text.push_back(static_cast<char>(c));
    } else {
      char escape[8];
      snprintf(escape, sizeof escape, "\\x%02X", c);
      text += escape;
    }
  }
  return text;
}

[[noreturn]] void Fail(const std::string& what) {
  fprintf(stderr, "cardfiles_fuzz: %s\n", what.c_str());
  abort();
}

// --- The model: the formats written down as plainly as possible. ---------------------------

bool IsDecimalDigit(char c) { return c >= '0' && c <= '9'; }

int HexValue(char c) {
  static constexpr std::string_view Lower = "0123456789abcdef";
  static constexpr std::string_view Upper = "0123456789ABCDEF";
  if (std::size_t at = Lower.find(c); at != std::string_view::npos) return static_cast<int>(at);
  if (std::size_t at = Upper.find(c); at != std::string_view::npos) return static_cast<int>(at);
  return -1;
}

// Optional sign; decimal within int32, or "$", "x", "X", "0x", "0X" and hex digits that fit
// 32 bits. A negative number is the two's complement of its magnitude, wrapping around.
bool ModelParseInteger(std::string_view text, std::int32_t& value) {
  bool negative = false;
  if (!text.empty() && (text[0] == '+' || text[0] == '-')) {
    negative = text[0] == '-';
    text.remove_prefix(1);
  }
  bool hex = false;
  if (text.size() >= 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X')) {
    hex = true;
    text.remove_prefix(2);
  } else if (!text.empty() && (text[0] == '$' || text[0] == 'x' || text[0] == 'X')) {
    hex = true;
    text.remove_prefix(1);
  }
  if (text.empty()) return false;
  for (char c : text) {
    if (hex ? HexValue(c) < 0 : !IsDecimalDigit(c)) return false;
  }
  // Leading zeros never count against the width; after them the digit count alone rules out
  // most overflows, and what is left fits an int64 easily.
  const std::size_t firstSignificant = text.find_first_not_of('0');
  const std::string_view digits = firstSignificant == std::string_view::npos
                                      ? std::string_view()
                                      : text.substr(firstSignificant);
  if (digits.size() > (hex ? 8u : 10u)) return false;
  std::int64_t magnitude = 0;
  for (char c : digits) magnitude = magnitude * (hex ? 16 : 10) + (hex ? HexValue(c) : c - '0');
  if (!hex && magnitude > (negative ? 2147483648LL : 2147483647LL)) return false;
  const std::int64_t signedValue = negative ? -magnitude : magnitude;
  value = static_cast<std::int32_t>(static_cast<std::uint32_t>(signedValue));
  return true;
}

std::string_view UpToCtrlZ(std::string_view text) { return text.substr(0, text.find('\x1A')); }

bool IsBlank(char c) { return static_cast<unsigned char>(c) <= 32; }

struct ModelValues {
  std::array<std::int32_t, CardSlots> values{};
  int badCard = 0;  // the card whose token is not an integer, or 0
};

ModelValues ModelReadValues(std::string_view text) {
  ModelValues model;
  text = UpToCtrlZ(text);
  std::size_t at = 0;
  for (int card = 1; card <= DeckSize; ++card) {
    while (at < text.size() && IsBlank(text[at])) ++at;
    if (at == text.size()) break;  // a short file leaves the rest at 0
    std::size_t length = 0;
    while (at + length < text.size() && length < 32 && !IsBlank(text[at + length])) ++length;
    if (!ModelParseInteger(text.substr(at, length), model.values[card])) {
      model.badCard = card;
      break;
    }
    at += length;
  }
  return model;
}

// A line ends at LF; every CR is dropped, whether it stands before the LF or alone. Ctrl-Z ends
// the suits file as it ends the values file: the reader treats both files alike.
std::array<std::string, CardSlots> ModelReadSuits(std::string_view text) {
  std::array<std::string, CardSlots> suits;
  text = UpToCtrlZ(text);
  std::size_t at = 0;
  for (int card = 1; card <= DeckSize && at < text.size(); ++card) {
    std::size_t end = text.find('\n', at);
    if (end == std::string_view::npos) end = text.size();
    for (char c : text.substr(at, end - at)) {
      if (c != '\r') suits[card].push_back(c);
    }
    at = end + 1;
  }
  return suits;
}

// --- The harness. -----------------------------------------------------------------------------

// A data file that stays open between runs and is rewritten in place: creating or truncating
// a file for every run costs more than the reading under test, most of all on ext4.
class ScratchFile {
 public:
  explicit ScratchFile(const char* name) : name_(name) {}

  void Write(std::string_view bytes) {
    if (fd_ < 0) fd_ = open(name_, O_WRONLY | O_CREAT | O_CLOEXEC, 0600);
    if (fd_ < 0) Fail(std::string("cannot create ") + name_);
    std::size_t done = 0;
    while (done < bytes.size()) {
      const ssize_t count = pwrite(fd_, bytes.data() + done, bytes.size() - done, done);
      if (count <= 0) Fail(std::string("cannot write ") + name_);
      done += static_cast<std::size_t>(count);
    }
    if (ftruncate(fd_, static_cast<off_t>(bytes.size())) != 0)
      Fail(std::string("cannot cut ") + name_);
  }

  void Remove() {
    if (fd_ >= 0) close(fd_);
    fd_ = -1;
    if (unlink(name_) != 0 && errno != ENOENT) Fail(std::string("cannot remove ") + name_);
  }

 private:
  const char* name_;
  int fd_ = -1;
};

ScratchFile valuesFile(ValuesFileName);
ScratchFile suitsFile(SuitsFileName);

bool IsStartUpErrorCode(int code) {
  switch (code) {
    case platform::ioerror::FileNotFound:
    case platform::ioerror::InvalidFileName:
    case platform::ioerror::TooManyOpenFiles:
    case platform::ioerror::AccessDenied:
    case platform::ioerror::ReadBeyondEnd:
    case platform::ioerror::DiskFull:
    case platform::ioerror::InvalidNumericInput:
      return true;
    default:
      return false;
  }
}

// Runs one reader as start-up does and returns its error code, or NoError.
template <typename Reader>
int Run(Reader reader, const char* what) {
  try {
    reader();
  } catch (const platform::EInOutError& error) {
    if (!IsStartUpErrorCode(error.ErrorCode()))
      Fail(std::string(what) + " raised the unexpected code " + std::to_string(error.ErrorCode()));
    return error.ErrorCode();
  } catch (const std::exception& error) {
    Fail(std::string(what) + " raised " + error.what());
  } catch (...) {
    Fail(std::string(what) + " raised something that is not an exception");
  }
  return NoError;
}

void ExpectCode(const char* what, int actual, int expected) {
  if (actual != expected)
    Fail(std::string(what) + ": code " + std::to_string(actual) + ", expected " +
         std::to_string(expected));
}

void CheckParser(std::string_view token) {
  std::int32_t actual = 0;
  std::int32_t expected = 0;
  const bool actualOk = platform::ParseIntegerToken(std::string(token), actual);
  const bool expectedOk = ModelParseInteger(token, expected);
  if (actualOk != expectedOk || (actualOk && actual != expected))
    Fail("ParseIntegerToken(\"" + Printable(token) + "\") gives " +
         (actualOk ? std::to_string(actual) : "invalid") + ", expected " +
         (expectedOk ? std::to_string(expected) : "invalid"));
}

// The parser on its own, also with what the file reader never hands it: tokens longer than 32
// characters and tokens holding blanks.
void FuzzParser(std::string_view input, std::string_view values) {
  CheckParser(input);
  std::size_t at = 0;
  while (at < values.size()) {
    while (at < values.size() && IsBlank(values[at])) ++at;
    std::size_t end = at;
    while (end < values.size() && !IsBlank(values[end])) ++end;
    if (end > at) CheckParser(values.substr(at, end - at));
    at = end;
  }
}

void FuzzFiles(std::string_view values, std::string_view suits, bool haveSuits) {
  valuesFile.Write(values);
  if (haveSuits) {
    suitsFile.Write(suits);
  } else {
    suitsFile.Remove();
  }

  Deck = {};
  const ModelValues expectedValues = ModelReadValues(values);
  const int valuesCode = Run(ReadValues, "ReadValues");
  ExpectCode("ReadValues", valuesCode,
             expectedValues.badCard ? platform::ioerror::InvalidNumericInput : NoError);
  // Cards from the bad token on keep their value 0, as the model leaves them.
  for (int card = 1; card <= DeckSize; ++card) {
    if (Deck[card].Value != expectedValues.values[card])
      Fail("card " + std::to_string(card) + " has the value " + std::to_string(Deck[card].Value) +
           ", expected " + std::to_string(expectedValues.values[card]));
  }

  // Start-up reads no suits once the values have failed.
  std::array<std::string, CardSlots> expectedSuits{};
  if (valuesCode == NoError) {
    const int suitsCode = Run(ReadSuits, "ReadSuits");
    ExpectCode("ReadSuits", suitsCode, haveSuits ? NoError : platform::ioerror::FileNotFound);
    if (haveSuits) expectedSuits = ModelReadSuits(suits);
  }
  for (int card = 1; card <= DeckSize; ++card) {
    if (Deck[card].Suit != expectedSuits[card])
      Fail("card " + std::to_string(card) + " has the suit \"" + Printable(Deck[card].Suit) +
           "\", expected \"" + Printable(expectedSuits[card]) + "\"");
  }
}

std::string scratchDirectory;

// At exit nothing may fail any more: what cannot be removed stays.
void RemoveScratchDirectory() {
  unlink(ValuesFileName);
  unlink(SuitsFileName);
  rmdir(scratchDirectory.c_str());
}

}  // namespace

// The reader looks for the files in the working directory, so each fuzzing process changes into
// a private one of its own.
extern "C" int LLVMFuzzerInitialize(int*, char***) {
  const char* base = getenv("TMPDIR");
  std::string pattern = std::string(base && *base ? base : "/tmp") + "/cardfiles-fuzz-XXXXXX";
  if (mkdtemp(pattern.data()) == nullptr || chdir(pattern.c_str()) != 0)
    Fail("cannot make a scratch directory from " + pattern);
  scratchDirectory = pattern;
  atexit(RemoveScratchDirectory);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view input(reinterpret_cast<const char*>(data), size);
  const std::size_t split = input.find(Separator);
  const bool haveSuits = split != std::string_view::npos;
  const std::string_view values = input.substr(0, split);
  const std::string_view suits = haveSuits ? input.substr(split + Separator.size()) : "";
  FuzzParser(input, values);
  FuzzFiles(values, suits, haveSuits);
  return 0;
}
