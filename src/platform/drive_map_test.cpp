/*
 * Checks the drive table in both directions with tables of input and expected output, then the
 * default map, a redefined Z and malformed entries. The maps are built from literal texts, so the
 * CATALIX_DRIVES variable has no influence on the results.
 */
#include "platform/drive_map.h"

#include <gtest/gtest.h>

#include "platform/errors.h"

namespace catalix {
namespace {

TEST(DriveMapTest, DrivePathToHost) {
  // The small "t" and the trailing slash are deliberate: the cases below expect "T:" to work and
  // no doubled slash after "/tmp/x".
  const DriveMap map("M=/media/music;t=/tmp/x/");
  static const struct {
    const char* drive_path;
    const char* host;
  } cases[] = {
      {"M:\\rock\\a.mp3", "/media/music/rock/a.mp3"},
      {"m:\\rock", "/media/music/rock"},
      {"M:", "/media/music"},
      {"M:\\", "/media/music/"},
      {"T:\\a/b", "/tmp/x/a/b"},
      {"Z:\\home\\u", "/home/u"},
      {"Z:", "/"},
      {"M:\\\\sub", "/media/music//sub"},
      {"rel\\x.txt", "rel/x.txt"},
      // ".." stops at the drive's folder.
      {"T:\\..\\..\\etc", "/tmp/x/etc"},
      {"T:\\a\\..\\..\\b\\.\\c", "/tmp/x/b/c"},
      {"T:\\..", "/tmp/x"},
      {"T:..\\x.txt", "/tmp/x/x.txt"},
      {"Z:\\..\\etc", "/etc"},
      {"M:\\a..b\\c", "/media/music/a..b/c"},
  };
  for (const auto& c : cases) EXPECT_EQ(map.ToHost(c.drive_path), c.host) << c.drive_path;
}

TEST(DriveMapTest, UnmappedLetterIsInvalidFilename) {
  const DriveMap map;
  // Caught by hand because the code matters here, not just the exception type.
  try {
    map.ToHost("C:\\music");
    FAIL();
  } catch (const IoError& e) {
    EXPECT_EQ(e.code(), 3);
  }
}

TEST(DriveMapTest, HostToDrivePathLongestPrefixWins) {
  // One directory lies inside the other, so "/media/music/rock" fits M, N and Z, and the longest,
  // M, must win.
  const DriveMap map("M=/media/music;N=/media");
  static const struct {
    const char* host;
    const char* drive_path;
  } cases[] = {
      {"/home/u/music", "Z:\\home\\u\\music"},
      {"/home/u/music/", "Z:\\home\\u\\music"},
      {"/media/music/rock", "M:\\rock"},
      {"/media/music", "M:"},
      {"/media/musicals", "N:\\musicals"},
      {"/media", "N:"},
      {"/", "Z:"},
  };
  for (const auto& c : cases) EXPECT_EQ(map.FromHost(c.host), c.drive_path) << c.host;
  // Z does not cover a relative path either, since the root requires a leading slash.
  EXPECT_EQ(DriveMap("M=/media").FromHost("relative/path"), "");
}

TEST(DriveMapTest, RedefinedZAndBadEntries) {
  EXPECT_EQ(DriveMap("Z=/srv").ToHost("Z:\\a"), "/srv/a");
  // Redefining Z takes the root out of the map, so nothing covers "/etc" any more.
  EXPECT_EQ(DriveMap("Z=/srv").FromHost("/etc"), "");
  EXPECT_EQ(DriveMap(";;M=/m;").ToHost("M:"), "/m");
  for (const char* bad : {"M", "M=", "MM=/x", "1=/x", "M=relative", "M:/x"})
    EXPECT_THROW(DriveMap{bad}, Error) << bad;
}

}  // namespace
}  // namespace catalix
