// Runs a test body in a child process without root rights, so that checks
// of permission bits hold also when the tests run as root (as in CI).
#pragma once

#include <unistd.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>

namespace catalix {

// The body runs as the user and group "nobody" (65534) when the tests run as
// root, as the current user otherwise; the test fails unless it returns
// true. Everything the body touches must be reachable for that user.
inline void ExpectAsUnprivilegedUser(const std::function<bool()>& body) {
  EXPECT_EXIT(
      {
        if (::getuid() == 0 && (::setgid(65534) != 0 || ::setuid(65534) != 0)) std::_Exit(2);
        std::_Exit(body() ? 0 : 1);
      },
      ::testing::ExitedWithCode(0), "");
}

}  // namespace catalix
