// A minimal JSON writer for the driver's dump: 8-bit strings are written byte for byte, each
// byte above 127 as the character with the same code.
#pragma once

#include <string>
#include <string_view>

namespace driver {

std::string JsonString(std::string_view bytes);

}  // namespace driver
