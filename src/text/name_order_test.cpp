/*
 * Checks the name order in two stages: NameLess on single pairs, then SortByName against a sort
 * that calls NameLess directly. The second stage runs on a hand-picked list and on generated
 * names. Both depend on the first, since a wrong NameLess would bend the expected order too.
 */
#include "text/name_order.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

namespace catalix {
namespace {

TEST(NameOrderTest, FoldsAsciiOnly) {
  // "_" is 0x5F, below "a" (0x61) but above "A" (0x41), so this holds only when folding goes to
  // lower case.
  EXPECT_TRUE(NameLess("_x", "a"));  // "_" sorts before letters
  EXPECT_TRUE(NameLess("a", "B"));
  EXPECT_TRUE(NameLess("B", "b"));  // ties in byte order
  EXPECT_FALSE(NameLess("b", "B"));
  EXPECT_TRUE(NameLess("z", "\xE0"));  // bytes compare unsigned
  EXPECT_TRUE(NameLess("ab", "abc"));
}

// Sorting by keys made once gives the order of NameLess itself, ties included.
TEST(NameOrderTest, SortByNameKeepsTheOrderOfNameLess) {
  // The two IMG names share the folded prefix "img_0000" and also fold equal after it, so plain
  // byte order has to decide.
  std::vector<std::string> names = {"b",
                                    "B",
                                    "a",
                                    "ab",
                                    "AB",
                                    "Ab",
                                    "_x",
                                    "aB",
                                    "abc",
                                    "\xE0",
                                    "\xC0",
                                    "z",
                                    "Z1",
                                    "z0",
                                    "",
                                    "a b",
                                    "a.txt",
                                    "A.TXT",
                                    "[",
                                    "{",
                                    "a~1.txt",
                                    "IMG_00001.jpg",
                                    "img_00001.JPG",
                                    "\xE0\xE0",
                                    "\xC0z"};
  std::vector<std::string> expected = names;
  std::stable_sort(expected.begin(), expected.end(), NameLess);
  // The written return type keeps the reference; a deduced one would copy the string on each call.
  SortByName(names, [](const std::string& s) -> const std::string& { return s; });
  EXPECT_EQ(names, expected);

  // Names of up to twelve bytes from a few letters, so that many share their
  // first eight folded bytes.
  std::mt19937 random(3);
  // Folding leaves six distinct values of these eight, which makes shared prefixes frequent.
  static const char kBytes[] = {'a', 'A', 'b', 'B', '_', '.', '\xE0', '\xC0'};
  std::vector<std::string> many;
  for (int i = 0; i < 3000; ++i) {
    // Lengths run from 0 to 12, on both sides of the eight-byte prefix.
    std::string name(random() % 13, ' ');
    for (char& c : name) c = kBytes[random() % 8];
    many.push_back(name);
  }
  expected = many;
  std::stable_sort(expected.begin(), expected.end(), NameLess);
  SortByName(many, [](const std::string& s) -> const std::string& { return s; });
  EXPECT_EQ(many, expected);
}

}  // namespace
}  // namespace catalix
