// Pascal-style text files over stdio: a buffered reader that stops at Ctrl-Z, integer tokens,
// lines, and the run-time library's error codes and texts.
#include "textfile.h"

#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <string_view>
#include <utility>

namespace platform {

namespace {

constexpr std::size_t BufferSize = 64 * 1024;
constexpr int EndOfInput = -1;
constexpr unsigned char CtrlZ = 26;
constexpr unsigned char LineFeed = 10;
constexpr unsigned char CarriageReturn = 13;
constexpr std::size_t MaxTokenLength = 32;

bool IsSeparator(int byte) { return byte >= 0 && byte <= 32; }

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// Length of the hexadecimal marker at the start of `text`, or 0 when there is none.
std::size_t HexMarkerLength(std::string_view text) {
  if (text.starts_with("0x") || text.starts_with("0X")) return 2;
  if (text.starts_with('$') || text.starts_with('x') || text.starts_with('X')) return 1;
  return 0;
}

// Any 32-bit pattern; leading zeros do not count against the width.
bool ParseHexDigits(std::string_view digits, std::uint32_t& bits) {
  if (digits.empty()) return false;
  std::uint64_t value = 0;
  for (char c : digits) {
    const int digit = HexDigit(c);
    if (digit < 0) return false;
    value = value * 16 + digit;
    if (value > 0xFFFFFFFFu) return false;
  }
  bits = static_cast<std::uint32_t>(value);
  return true;
}

// The magnitude may reach 2^31 only for a negative number.
bool ParseDecimalDigits(std::string_view digits, bool negative, std::uint32_t& magnitude) {
  if (digits.empty()) return false;
  const std::uint64_t limit = negative ? 2147483648u : 2147483647u;
  std::uint64_t value = 0;
  for (char c : digits) {
    if (c < '0' || c > '9') return false;
    value = value * 10 + (c - '0');
    if (value > limit) return false;
  }
  magnitude = static_cast<std::uint32_t>(value);
  return true;
}

}  // namespace

int CodeForErrno(int error) {
  switch (error) {
    case ENOENT:
      return ioerror::FileNotFound;
    case ENOTDIR:
    case ENAMETOOLONG:
    case EINVAL:
      return ioerror::InvalidFileName;
    case EMFILE:
    case ENFILE:
      return ioerror::TooManyOpenFiles;
    case EACCES:
    case EPERM:
    case EISDIR:
      return ioerror::AccessDenied;
    // Low errno numbers would otherwise pass for the codes above; a failed transfer is a
    // read fault.
    case EIO:
    case EINTR:
      return ioerror::ReadFault;
    default:
      return error;
  }
}

EInOutError::EInOutError(int errorCode, std::string fileName)
    : std::runtime_error(MessageFor(errorCode)),
      errorCode_(errorCode),
      fileName_(std::move(fileName)) {}

std::string EInOutError::MessageFor(int errorCode) {
  // The texts are Latin-1: one byte per character.
  switch (errorCode) {
    case ioerror::FileNotFound:
      return "Datei nicht gefunden";
    case ioerror::InvalidFileName:
      return "Ung\xFC"
             "ltiger Dateiname";
    case ioerror::TooManyOpenFiles:
      return "Zu viele ge\xF6"
             "ffnete Dateien";
    case ioerror::AccessDenied:
      return "Dateizugriff verweigert";
    case ioerror::ReadBeyondEnd:
      return "Versuch hinter dem Dateiende zu lesen";
    case ioerror::DiskFull:
      return "Zu wenig Speicherplatz";
    case ioerror::InvalidNumericInput:
      return "Ung\xFC"
             "ltige numerische Eingabe";
    default:
      return "E/A-Fehler " + std::to_string(errorCode);
  }
}

bool ParseIntegerToken(const std::string& token, std::int32_t& value) {
  std::string_view text = token;
  const bool negative = text.starts_with('-');
  if (negative || text.starts_with('+')) text.remove_prefix(1);

  std::uint32_t bits = 0;
  const std::size_t marker = HexMarkerLength(text);
  const bool ok = marker > 0 ? ParseHexDigits(text.substr(marker), bits)
                             : ParseDecimalDigits(text, negative, bits);
  if (!ok) return false;
  // Unsigned negation wraps, so "-$80000000" and "-2147483648" both give the lowest value.
  value = static_cast<std::int32_t>(negative ? 0u - bits : bits);
  return true;
}

namespace {

FileSource& Source() {
  static FileSource source;
  return source;
}

}  // namespace

void SetFileSource(FileSource source) { Source() = std::move(source); }

TextFile::~TextFile() {
  if (file_ != nullptr) std::fclose(file_);
}

void TextFile::Reset(const std::string& fileName) {
  // Resetting an open file starts it again from its first byte.
  if (file_ != nullptr) {
    std::fclose(file_);
    file_ = nullptr;
  }
  open_ = false;
  buffer_.clear();
  pos_ = 0;
  ended_ = false;
  name_ = fileName;
  if (fileName.empty()) throw EInOutError(ioerror::InvalidFileName);
  if (Source()) {
    OpenFromSource(Source());
  } else {
    OpenFromFileSystem();
  }
  open_ = true;
}

// The whole file at once: it is in memory already.
void TextFile::OpenFromSource(const FileSource& source) {
  std::string bytes;
  if (!source(name_, bytes)) throw EInOutError(ioerror::FileNotFound, name_);
  buffer_.assign(bytes.begin(), bytes.end());
}

void TextFile::OpenFromFileSystem() {
  std::FILE* file = std::fopen(name_.c_str(), "rb");
  if (file == nullptr) {
    const int code = CodeForErrno(errno);  // before anything else may touch errno
    throw EInOutError(code, name_);
  }
  // A directory opens for reading here but holds no text.
  struct stat info {};
  if (fstat(fileno(file), &info) == 0 && S_ISDIR(info.st_mode)) {
    std::fclose(file);
    throw EInOutError(ioerror::AccessDenied, name_);
  }
  file_ = file;
}

std::int32_t TextFile::ReadInteger() {
  while (IsSeparator(Peek())) Next();
  if (Peek() == EndOfInput) return 0;

  std::string token;
  while (token.size() < MaxTokenLength && Peek() > 32) token.push_back(static_cast<char>(Next()));
  std::int32_t value = 0;
  if (!ParseIntegerToken(token, value)) throw EInOutError(ioerror::InvalidNumericInput, name_);
  return value;
}

std::string TextFile::ReadLine() {
  std::string line;
  for (;;) {
    if (Peek() == EndOfInput) return line;
    // Copy the run up to the next byte that needs a decision in one step.
    const auto begin = buffer_.begin() + pos_;
    const auto stop = std::find_if(begin, buffer_.end(), [](unsigned char byte) {
      return byte == LineFeed || byte == CarriageReturn || byte == CtrlZ;
    });
    line.append(begin, stop);
    pos_ = static_cast<std::size_t>(stop - buffer_.begin());
    if (Peek() == LineFeed) {
      Next();
      return line;
    }
    // A carriage return ends the line only together with a line feed; alone it is dropped.
    if (Peek() == CarriageReturn) Next();
  }
}

void TextFile::Close() {
  if (!open_) throw EInOutError(ioerror::FileNotOpen);
  open_ = false;
  const int result = file_ != nullptr ? std::fclose(file_) : 0;
  file_ = nullptr;
  buffer_.clear();
  pos_ = 0;
  if (result != 0) {
    const int code = CodeForErrno(errno);
    throw EInOutError(code, name_);
  }
}

bool TextFile::Eof() { return Peek() == EndOfInput; }

int TextFile::Peek() {
  if (!open_) throw EInOutError(ioerror::FileNotOpen);
  if (ended_) return EndOfInput;
  if (pos_ == buffer_.size()) Fill();
  if (ended_) return EndOfInput;
  if (buffer_[pos_] == CtrlZ) {
    ended_ = true;
    return EndOfInput;
  }
  return buffer_[pos_];
}

int TextFile::Next() {
  const int byte = Peek();
  if (byte != EndOfInput) ++pos_;
  return byte;
}

void TextFile::Fill() {
  if (file_ == nullptr) {  // a source's file, read whole
    ended_ = true;
    return;
  }
  buffer_.resize(BufferSize);
  const std::size_t count = std::fread(buffer_.data(), 1, BufferSize, file_);
  buffer_.resize(count);
  pos_ = 0;
  if (count > 0) return;
  if (std::ferror(file_)) {
    const int code = CodeForErrno(errno);
    throw EInOutError(code, name_);
  }
  ended_ = true;
}

}  // namespace platform
