#include "tags/text_helpers.h"

#include <gtest/gtest.h>

namespace catalix {
namespace {

TEST(TextHelpersTest, Strtran) {
  static const struct {
    const char* text;
    const char* find;
    const char* replacement;
    const char* result;
  } cases[] = {
      {"<NAME> <name> <Name>", "<NAME>", "x", "x x x"},
      {"a\\\\\\\\b\\c", "\\\\", "\\", "a\\b\\c"},        // any run of backslashes -> one
      {"rock Rock", "rock", "hard rock", "rock Rock"},   // replacement holds find: unchanged
      {"rock Rock", "ROCK", "Hard ROCKs", "rock Rock"},  // ... letter case ignored
      {"abc", "", "x", "abc"},                           // empty find never matches
      {"aXXb", "x", "", "ab"},
      {"\xC0\xE0", "\xE0", "1", "\3001"},  // Cyrillic compares exactly
      {"aab", "ab", "ba", "baa"},          // found anew after each replacement
      {"", "a", "b", ""},
  };
  for (const auto& c : cases)
    EXPECT_EQ(strtran(c.text, c.find, c.replacement), c.result) << c.text << " / " << c.find;
}

TEST(TextHelpersTest, StrtranEndsOnPairsThatWouldRepeatForEver) {
  // Each "ab" -> "bbaa" forms a new "ab" with its neighbours: unbounded growth.
  const std::string grown = strtran("aabb", "ab", "bbaa");
  EXPECT_GT(grown.size(), 4u);
  EXPECT_LE(grown.size(), kStrtranMaxLength + 4);
  // A long text grows to at most twice its length plus one replacement.
  const std::string long_text(100000, 'a');
  EXPECT_LE(strtran(long_text + "b", "ab", "bbaa").size(), 2 * (long_text.size() + 1) + 4);
}

TEST(TextHelpersTest, PositionsCountFromOne) {
  EXPECT_EQ(rpos("\\music\\rock", "\\"), 7u);
  EXPECT_EQ(rpos("music", "\\"), 0u);
  EXPECT_EQ(rpos("a\\b", "\\\\"), 0u);  // more than one character never matches
  EXPECT_EQ(rpos("", "a"), 0u);

  static const struct {
    const char* text;
    int n;
    size_t rposn, posn;
  } cases[] = {
      {"\\a\\b\\c", 1, 5, 1}, {"\\a\\b\\c", 2, 3, 3},
      {"\\a\\b\\c", 3, 1, 5}, {"\\a\\b\\c", 9, 1, 5},  // fewer than asked: leftmost / rightmost
      {"abc", 1, 0, 0},       {"", 2, 0, 0},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(rposn(c.text, '\\', c.n), c.rposn) << c.text << " " << c.n;
    EXPECT_EQ(posn(c.text, '\\', c.n), c.posn) << c.text << " " << c.n;
  }
}

TEST(TextHelpersTest, RightReplicateUpper) {
  EXPECT_EQ(right("abcdef", 3), "def");
  EXPECT_EQ(right("ab", 5), "ab");
  EXPECT_EQ(right("ab", 0), "");
  EXPECT_EQ(right("ab", -1), "");
  EXPECT_EQ(replicate("..\\", 2), "..\\..\\");
  EXPECT_EQ(replicate("x", 0), "");
  EXPECT_EQ(replicate("x", -3), "");
  EXPECT_EQ(upper("Song.mp3 \xE0\xC0"), "SONG.MP3 \xE0\xC0");
}

}  // namespace
}  // namespace catalix
