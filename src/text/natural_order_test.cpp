#include "text/natural_order.h"

#include <gtest/gtest.h>

namespace catalix {
namespace {

TEST(NaturalOrderTest, DigitRunsCompareAsNumbers) {
  static const struct {
    const char* a;
    const char* b;
    bool less;
  } cases[] = {
      {"2 Song", "10 Outro", true},
      {"10 Outro", "2 Song", false},
      {"1 Intro", "2 Song", true},
      {"track9", "track10", true},
      {"a2b3", "a2b12", true},
      {"007", "7", false},  // equal as numbers: the caller breaks the tie
      {"7", "007", false},
      {"007", "8", true},
      {"Song", "song 2", true},  // letters without regard to case, the shorter first
      {"B", "a", false},
      {"_x", "a", true},  // as NameLess: "_" before letters
      {"99999999999999999999 a", "100000000000000000000 a", true},  // longer than any integer
      {"", "a", true},
      {"a", "", false},
  };
  for (const auto& c : cases) EXPECT_EQ(NaturalLess(c.a, c.b), c.less) << c.a << " < " << c.b;
}

}  // namespace
}  // namespace catalix
