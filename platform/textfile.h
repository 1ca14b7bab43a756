// Text files read the classic Pascal way: integers as blank-separated tokens, lines ended by LF
// or CR LF, bytes kept as they are. Every operation is checked at once, and a failure raises an
// input/output error carrying its code.
#pragma once

#include <cstdint>
#include <cstdio>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

namespace platform {

// An input/output error with its code and its text (8-bit, each byte one character).
class EInOutError : public std::runtime_error {
 public:
  explicit EInOutError(int errorCode, std::string fileName = {});
  int ErrorCode() const { return errorCode_; }
  // The name the file was opened by, when the error concerns one.
  const std::string& FileName() const { return fileName_; }

  // The text shown for an error code, without the closing full stop.
  static std::string MessageFor(int errorCode);

 private:
  int errorCode_;
  std::string fileName_;
};

// Error codes of the run-time library.
namespace ioerror {
inline constexpr int FileNotFound = 2;
inline constexpr int InvalidFileName = 3;
inline constexpr int TooManyOpenFiles = 4;
inline constexpr int AccessDenied = 5;
inline constexpr int ReadFault = 30;
inline constexpr int ReadBeyondEnd = 100;
inline constexpr int DiskFull = 101;
inline constexpr int FileNotOpen = 103;
inline constexpr int InvalidNumericInput = 106;
}  // namespace ioerror

// The run-time library's code for a system error (errno): the codes above for the errors they
// name, ReadFault for a failed transfer, and the errno itself for any other.
int CodeForErrno(int error);

// Where a text file's bytes come from: the file system, unless a source is installed. The page,
// which has no file system, hands in the files it fetched. A source answers false for a file it
// does not have, which is then not found.
using FileSource = std::function<bool(const std::string& fileName, std::string& bytes)>;
void SetFileSource(FileSource source);

class TextFile {
 public:
  TextFile() = default;
  TextFile(const TextFile&) = delete;
  TextFile& operator=(const TextFile&) = delete;
  ~TextFile();

  // Opens a file by name for reading.
  void Reset(const std::string& fileName);
  // Reads the next integer token; at the end of the file it answers 0.
  std::int32_t ReadInteger();
  // Reads the rest of the current line and moves to the start of the next one.
  std::string ReadLine();
  void Close();
  bool Eof();

 private:
  int Peek();
  int Next();
  void Fill();
  void OpenFromSource(const FileSource& source);
  void OpenFromFileSystem();

  bool open_ = false;
  std::FILE* file_ = nullptr;  // none for a file from a source, which is read whole
  std::string name_;
  std::vector<unsigned char> buffer_;
  std::size_t pos_ = 0;
  bool ended_ = false;
};

// Parses one integer token: optional sign, decimal digits or a hexadecimal marker ("$", "x",
// "X", "0x", "0X") and hex digits. Returns false when the token is not such an integer.
bool ParseIntegerToken(const std::string& token, std::int32_t& value);

}  // namespace platform
