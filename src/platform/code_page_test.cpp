#include "platform/code_page.h"

#include <gtest/gtest.h>

#include "platform/errors.h"

namespace catalix {
namespace {

TEST(CodePageTest, Windows1251BothWays) {
  const CodePage cp;
  EXPECT_EQ(cp.name(), "WINDOWS-1251");
  EXPECT_EQ(cp.ToUtf8("\xCC\xEE\xF1\xEA\xE2\xE0 ok"), "Москва ok");
  EXPECT_EQ(cp.FromUtf8("Москва ok"), "\xCC\xEE\xF1\xEA\xE2\xE0 ok");
  EXPECT_EQ(cp.FromUtf8("plain\\ascii"), "plain\\ascii");
}

TEST(CodePageTest, WhatTheCodePageCannotHoldBecomesQuestionMark) {
  const CodePage cp;
  // Each odd character stands between "a" and "b".
  auto between = [](const char* odd) { return std::string("a") + odd + "b"; };
  EXPECT_EQ(cp.FromUtf8(between("\xE4\xB8\xAD")), "a?b");      // a CJK character
  EXPECT_EQ(cp.FromUtf8(between("\xF0\x9F\x8E\xB5")), "a?b");  // an emoji, four bytes
  EXPECT_EQ(cp.FromUtf8(between("\xFF")), "a?b");              // not UTF-8 at all
  EXPECT_EQ(cp.ToUtf8(between("\x98")), "a?b");                // unassigned in 1251
}

TEST(CodePageTest, OtherCodePagesAndUnknownNames) {
  const CodePage utf8("UTF-8");
  EXPECT_EQ(utf8.FromUtf8("Москва"), "Москва");
  EXPECT_THROW(CodePage("NO-SUCH-CODEPAGE"), Error);
}

}  // namespace
}  // namespace catalix
