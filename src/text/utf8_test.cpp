/*
 * Pins down the UTF-8 helpers in both text modes. Validity and complete length run in the default
 * mode, while prefixes, suffixes and widths run under a JobTextScope that selects bytes or
 * characters. The texts are mostly hex escapes, so the expected byte offsets can be counted off
 * the literals. The last test covers the nesting of scopes, which the mode tests rely on to leave
 * the default mode behind them.
 */
#include "text/utf8.h"

#include <gtest/gtest.h>

#include <string>

namespace catalix {
namespace {

TEST(Utf8Test, ValidityRejectsMalformedSequences) {
  struct Case {
    std::string text;
    bool valid;
  };
  const Case cases[] = {
      {"plain", true},
      {"\xd0\x9f\xd1\x80\xd0\xb8", true},  // "При"
      {"\xe5\x86\x99\xe7\x9c\x9f", true},  // "写真"
      {"\xf0\x9f\x98\x80", true},          // emoji
      {"\xd0", false},                     // cut sequence
      {"\xc0\xaf", false},                 // overlong "/"
      {"\xed\xa0\x80", false},             // surrogate
      {"\xf4\x90\x80\x80", false},         // above U+10FFFF
      {"\xcf\xf0\xe8", false},             // Windows-1251 "При"
  };
  // The text is streamed so that a failure tells which row broke.
  for (const Case& c : cases) EXPECT_EQ(IsValidUtf8(c.text), c.valid) << c.text;
}

TEST(Utf8Test, CompleteLengthHoldsBackABegunSequence) {
  EXPECT_EQ(Utf8CompleteLength("ab"), 2u);
  EXPECT_EQ(Utf8CompleteLength("a\xd0\x9f"), 3u);
  // 0xD0 announces a two-byte character, so only the "a" counts as complete.
  EXPECT_EQ(Utf8CompleteLength("a\xd0"), 1u);
  EXPECT_EQ(Utf8CompleteLength("a\xe5\x86"), 1u);
  EXPECT_EQ(Utf8CompleteLength("a\xe5\x86\x99"), 4u);
}

TEST(Utf8Test, SingleByteJobsCountBytes) {
  const JobTextScope mode(false);
  const std::string text = "\xd0\x9f\xd1\x80\xe5\x86\x99";
  // Byte mode ignores character borders: of the 7 bytes a suffix of 2 starts at 7 - 2 = 5, inside
  // the last character.
  EXPECT_EQ(CharPrefix(text, 3), 3u);
  EXPECT_EQ(CharSuffix(text, 2), 5u);
  EXPECT_EQ(DisplayWidth(text), 7u);
  EXPECT_EQ(ColumnPrefix(text, 4), 4u);
}

TEST(Utf8Test, Utf8JobsCountWholeCharactersAndDisplayColumns) {
  const JobTextScope mode(true);
  const std::string cyrillic = "\xd0\x9f\xd1\x80\xd0\xb8";           // "При": 3 columns
  const std::string wide = "\xe5\x86\x99\xe7\x9c\x9f";               // "写真": 4 columns
  const std::string nfd = "e\xcc\x81";                               // "é" decomposed: 1 column
  EXPECT_EQ(CharPrefix(cyrillic, 2), 4u);
  // Asking for more characters than the text has gives its whole length.
  EXPECT_EQ(CharPrefix(cyrillic, 9), 6u);
  // CharSuffix returns where the suffix starts, not its length.
  EXPECT_EQ(CharSuffix(cyrillic, 1), 4u);
  EXPECT_EQ(CharSuffix("a\xd0", 1), 1u);  // a stray lead byte is one character
  EXPECT_EQ(DisplayWidth(cyrillic), 3u);
  EXPECT_EQ(DisplayWidth(wide), 4u);
  EXPECT_EQ(DisplayWidth(nfd), 1u);
  EXPECT_EQ(DisplayWidth("\xff"), 1u);
  EXPECT_EQ(ColumnPrefix(wide, 3), 3u);      // the second wide character does not fit
  EXPECT_EQ(ColumnPrefix(nfd + "x", 1), 3u);  // the mark stays with its letter
}

TEST(Utf8Test, ScopeRestoresTheModeBefore) {
  EXPECT_FALSE(JobTextIsUtf8());
  {
    const JobTextScope outer(true);
    { const JobTextScope inner(false); EXPECT_FALSE(JobTextIsUtf8()); }
    EXPECT_TRUE(JobTextIsUtf8());
  }
  EXPECT_FALSE(JobTextIsUtf8());
}

}  // namespace
}  // namespace catalix
