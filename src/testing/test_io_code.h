// IoCode: the code of the IoError that a call throws, for tests of failures.
#pragma once

#include <functional>

#include "platform/errors.h"

namespace catalix {

// The code of the IoError `f` throws; 0 when it throws none.
inline int IoCode(const std::function<void()>& f) {
  try {
    f();
  } catch (const IoError& e) {
    return e.code();
  }
  return 0;
}

}  // namespace catalix
