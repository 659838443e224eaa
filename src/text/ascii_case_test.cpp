#include "text/ascii_case.h"

#include <gtest/gtest.h>

namespace catalix {
namespace {

TEST(AsciiCaseTest, FoldsAsciiLettersOnly) {
  EXPECT_TRUE(EqualsIgnoreCase("<Name>", "<NAME>"));
  EXPECT_FALSE(EqualsIgnoreCase("\xE0", "\xC0"));  // Cyrillic letters compare exactly
  EXPECT_FALSE(EqualsIgnoreCase("[", "{"));        // 0x5B and 0x7B are no letters
}

TEST(AsciiCaseTest, FindIgnoreCase) {
  EXPECT_EQ(FindIgnoreCase("a<mp3Title>", "<MP3TITLE>"), 1u);
  EXPECT_EQ(FindIgnoreCase("xAxa", "a", 2), 3u);
  EXPECT_EQ(FindIgnoreCase("abc", ""), std::string_view::npos);
  EXPECT_EQ(FindIgnoreCase("ab", "abc"), std::string_view::npos);
  // Candidates of both letter cases, interleaved, before the one that matches.
  EXPECT_EQ(FindIgnoreCase("aAaAaAaB", "AB"), 6u);
  EXPECT_EQ(FindIgnoreCase("AaAaAa", "ab"), std::string_view::npos);
  EXPECT_EQ(FindIgnoreCase("xab", "AB", 2), std::string_view::npos);
  // A long text takes the memchr path.
  const std::string long_text = std::string(300, 'a') + "<Size>";
  EXPECT_EQ(FindIgnoreCase(long_text, "<SIZE>"), 300u);
}

}  // namespace
}  // namespace catalix
