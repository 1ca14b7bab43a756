// JSON strings from 8-bit text.
#include "json.h"

#include "latin1.h"

namespace driver {

std::string JsonString(std::string_view bytes) {
  std::string out = "\"";
  for (const char ch : bytes) {
    const auto byte = static_cast<unsigned char>(ch);
    if (byte == '"' || byte == '\\') {
      out += '\\';
      out += ch;
    } else if (byte < 0x20) {
      // By hand: the page's program has no printf of its own.
      out += "\\u00";
      out += "0123456789abcdef"[byte >> 4];
      out += "0123456789abcdef"[byte & 0xF];
    } else {
      platform::AppendUtf8(out, ch);
    }
  }
  return out + "\"";
}

}  // namespace driver
