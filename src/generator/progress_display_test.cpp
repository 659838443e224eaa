/*
 * Checks the caption on both sides of the limit: 40 bytes pass unchanged, 41 are cut.
 */
#include "generator/progress_display.h"

#include <gtest/gtest.h>

namespace catalix {
namespace {

TEST(ProgressDisplayTest, ShortTextsWholeLongOnesEllipsisAndLast37) {
  const std::string forty(40, 'x');
  // 1 + 3 + 37 = 41 bytes: the cut drops the "A" and the three b's and puts the ellipsis before
  // the c's.
  const std::string forty_one = "A" + std::string(3, 'b') + std::string(37, 'c');
  static const struct {
    std::string text;
    std::string caption;
  } cases[] = {
      {"", ""},
      {"C:\\x", "C:\\x"},
      {forty, forty},
      {forty_one, "..." + std::string(37, 'c')},
      {"C:\\music\\rock\\very long album name\\01 - first song.mp3",
       "...y long album name\\01 - first song.mp3"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(ProgressCaption(c.text), c.caption) << c.text;
    EXPECT_LE(ProgressCaption(c.text).size(), 40u);
  }
}

}  // namespace
}  // namespace catalix
