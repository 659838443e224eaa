#include "tags/filters.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/posix_file_system.h"
#include "testing/test_temp_dir.h"

namespace catalix {
namespace {

TJobSettings Masks(TextList masks) {
  TJobSettings settings;
  settings.mask1box = std::move(masks);
  return settings;
}

TEST(SetFileMaskTest, JoinsTheMasks) {
  EXPECT_EQ(SetFileMask(Masks({})), "*.*");
  EXPECT_EQ(SetFileMask(Masks({"*.mp3"})), "*.mp3");
  EXPECT_EQ(SetFileMask(Masks({"*.jpg", "*.jpeg", "*.gif"})), "*.jpg;*.jpeg;*.gif");
}

// The mask string goes to the directory listing, which finds a file once
// per mask it matches.
TEST(SetFileMaskTest, SelectsTheFilesOfAListing) {
  TestTempDir dir;
  for (const char* name : {"a.jpg", "b.GIF", "c.txt", "d"}) dir.Write(name, "");
  PosixFileSystem fs(DriveMap("C=" + dir.path()), CodePage("WINDOWS-1251"));
  using Names = std::vector<std::string>;
  EXPECT_EQ(fs.ListFiles("C:", SetFileMask(Masks({"*.jpg", "*.gif"}))), (Names{"a.jpg", "b.GIF"}));
  EXPECT_EQ(fs.ListFiles("C:", SetFileMask(Masks({"*.jpg", "a.*"}))), (Names{"a.jpg", "a.jpg"}));
  // An include list emptied after a run lists every file again.
  TJobSettings settings = Masks({"*.mp3"});
  EXPECT_EQ(fs.ListFiles("C:", SetFileMask(settings)), Names{});
  settings.mask1box.clear();
  EXPECT_EQ(fs.ListFiles("C:", SetFileMask(settings)), (Names{"a.jpg", "b.GIF", "c.txt", "d"}));
}

TEST(SetExcluTest, ContainedTextExcludes) {
  static const struct {
    TextList exclusions;
    const char* text;
    bool keep;
  } cases[] = {
      {{}, "\\music\\temp\\x.mp3", true},
      {{"temp"}, "\\music\\temp\\x.mp3", false},
      {{"temp"}, "\\music\\contemporary\\y.mp3", false},
      {{"temp"}, "\\music\\Temp\\z.mp3", true},  // letter case counts
      {{"temp"}, "C:\\music\\temp", false},
      // A single-directory listing tests the name only.
      {{"\\rock"}, "Song.Title.mp3", true},
      // Not a mask: "*" is an ordinary character.
      {{"*.tmp"}, "x.tmp", true},
      {{"*.tmp"}, "a*.tmp", false},
      {{""}, "anything", true},
      {{"", "zz", "rock"}, "\\music\\rock", false},
      {{"zz", "yy"}, "\\music\\rock", true},
      {{"\xC0"}, "\xE0", true},  // Cyrillic case counts too
  };
  for (const auto& c : cases) {
    TJobSettings settings;
    settings.excl1box = c.exclusions;
    EXPECT_EQ(SetExclu(settings, c.text), c.keep) << c.text;
  }
}

}  // namespace
}  // namespace catalix
