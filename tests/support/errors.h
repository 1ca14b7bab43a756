// The input/output error an operation raises.
#pragma once

#include <functional>

#include "textfile.h"

namespace pelmo_test {

// The code of the error that `operation` raises, or 0 when it raises none.
inline int ErrorCodeOf(const std::function<void()>& operation) {
  try {
    operation();
  } catch (const platform::EInOutError& error) {
    return error.ErrorCode();
  }
  return 0;
}

}  // namespace pelmo_test
