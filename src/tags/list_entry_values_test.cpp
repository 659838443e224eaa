#include "tags/list_entry_values.h"

#include <gtest/gtest.h>

namespace catalix {
namespace {

TEST(ListEntryValuesTest, PlayListEntriesNoReaderTakesForAnythingElse) {
  static const struct {
    const char* relative;
    const char* expected;
  } cases[] = {
      {"01 Song.mp3", "01 Song.mp3"},
      {"Band\\#1 Hit.mp3", "Band\\#1 Hit.mp3"},
      {"..\\music\\a.mp3", "..\\music\\a.mp3"},
      {"#1 Hit.mp3", ".\\#1 Hit.mp3"},            // a comment
      {"#EXTINF:1,x.mp3", ".\\#EXTINF:1,x.mp3"},  // a directive
      {"http:x.mp3", ".\\http:x.mp3"},            // a URL scheme
      {"C:\\a.mp3", ".\\C:\\a.mp3"},              // a drive
      {"Live: 1999\\a.mp3", ".\\Live: 1999\\a.mp3"},
      {"Live\\a: b.mp3", "Live\\a: b.mp3"},  // a colon after a folder is no scheme
      {"Live/x:y.mp3", "Live/x:y.mp3"},
      {" lead.mp3", ".\\ lead.mp3"},  // a reader trims it
      {"\tlead.mp3", ".\\\tlead.mp3"},
  };
  for (const auto& c : cases) EXPECT_EQ(PlayListEntry(c.relative), c.expected) << c.relative;
}

TEST(ListEntryValuesTest, DisplayTitlesAreNeverEmpty) {
  static const struct {
    const char* artist;
    const char* title;
    const char* expected;
  } cases[] = {
      {"Band", "Song", "Band - Song"}, {"", "Song", "Song"},
      {"Band", "", "Band - 01 Intro"}, {"", "", "01 Intro"},
      {"  ", " \t", "01 Intro"},       {" Band ", " Song ", "Band - Song"},
      {"Band", "Two\r\nlines", "Band - Two  lines"},  // no tag text becomes a line of its own
      {"\n", "\tSong\x7F", "Song"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(DisplayTitle(c.artist, c.title, "01 Intro"), c.expected) << c.artist << c.title;
}

TEST(ListEntryValuesTest, WholeNamesAndCharsets) {
  EXPECT_EQ(WholeFileName("README", ""), "README");
  EXPECT_EQ(WholeFileName("a.tar", "gz"), "a.tar.gz");
  EXPECT_EQ(CharsetName("UTF-8"), "utf-8");
  EXPECT_EQ(CharsetName("utf8"), "utf-8");
  EXPECT_EQ(CharsetName("WINDOWS-1251"), "windows-1251");
  EXPECT_EQ(CharsetName("KOI8-R"), "koi8-r");
}

}  // namespace
}  // namespace catalix
