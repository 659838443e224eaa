/*
 * Table tests for the edge cases of the splits: a missing, leading or trailing dot, empty input,
 * and a start directory without a path.
 */
#include "generator/name_parts.h"

#include <gtest/gtest.h>

namespace catalix {
namespace {

TEST(NamePartsTest, SplitsAtTheLastDot) {
  static const struct {
    const char* file;
    const char* name;
    const char* ext;
  } cases[] = {
      {"song.live.mp3", "song.live", "mp3"}, {".profile", "", "profile"}, {"README", "README", ""},
      {"trailing.", "trailing", ""},         {"a.b", "a", "b"},           {"", "", ""},
  };
  for (const auto& c : cases) {
    // The views in parts point into the literal c.file, which outlives them.
    const FileNameParts parts = SplitFileName(c.file);
    EXPECT_EQ(parts.name, c.name) << c.file;
    EXPECT_EQ(parts.ext, c.ext) << c.file;
  }
}

TEST(NamePartsTest, DriveIsTheFirstCharacterPathTheRestAfterTheColon) {
  static const struct {
    const char* startfrom;
    const char* drive;
    const char* path;
  } cases[] = {
      {"C:\\music\\rock", "C", "\\music\\rock"},
      {"C:", "C", ""},
      {"C:\\", "C", "\\"},
      {"C", "C", ""},
  };
  // "C:\" keeps its backslash because just two characters are cut; "C" is too short for substr(2)
  // and gives an empty path.
  for (const auto& c : cases) {
    EXPECT_EQ(StartDrive(c.startfrom), c.drive) << c.startfrom;
    EXPECT_EQ(StartPath(c.startfrom), c.path) << c.startfrom;
  }
}

}  // namespace
}  // namespace catalix
