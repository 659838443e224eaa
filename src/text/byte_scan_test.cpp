#include "text/byte_scan.h"

#include <gtest/gtest.h>

#include <string>

namespace catalix {
namespace {

// Every position of a long text, in the eight-byte words and in the tail;
// bytes of the upper half and neighbours of the bytes looked for are none.
TEST(ByteScanTest, FindsTheBytesWhereverTheyStand) {
  const std::string plain(21, '\xBC');
  EXPECT_FALSE((HoldsAny<'<', '>', '!'>(plain)));
  EXPECT_FALSE((HoldsAny<'<', '>', '!'>(std::string(21, '=') + ";\"")));
  EXPECT_FALSE((HoldsAny<'<'>("")));
  for (const char c : {'<', '>', '!'})
    for (size_t at = 0; at < plain.size(); ++at) {
      std::string text = plain;
      text[at] = c;
      EXPECT_TRUE((HoldsAny<'<', '>', '!'>(text))) << c << at;
      EXPECT_FALSE((HoldsAny<'\\', '/'>(text)));
    }
  EXPECT_TRUE(IsAsciiText("plain ascii, more than eight bytes"));
  EXPECT_TRUE(IsAsciiText(""));
  for (size_t at = 0; at < 21; ++at) {
    std::string text(21, 'a');
    text[at] = '\x80';
    EXPECT_FALSE(IsAsciiText(text)) << at;
  }
}

}  // namespace
}  // namespace catalix
