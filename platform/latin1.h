// The program's texts are 8-bit Latin-1, as the card files and the design hold them; a page,
// JSON and the web's markup take UTF-8.
#pragma once

#include <string>
#include <string_view>

namespace platform {

// Appends the character in UTF-8: one byte below 0x80, two from U+0080 to U+00FF.
inline void AppendUtf8(std::string& out, char latin1) {
  const auto byte = static_cast<unsigned char>(latin1);
  if (byte < 0x80) {
    out += latin1;
  } else {
    out += static_cast<char>(0xC0 | (byte >> 6));
    out += static_cast<char>(0x80 | (byte & 0x3F));
  }
}

inline std::string Latin1ToUtf8(std::string_view latin1) {
  std::string out;
  out.reserve(latin1.size());
  for (const char c : latin1) AppendUtf8(out, c);
  return out;
}

}  // namespace platform
