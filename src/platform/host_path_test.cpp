/*
 * Checks the path conversions in both directions and the texts shown to the user, with small drive
 * maps and a Cyrillic and a UTF-8 code page. The conversions work on names alone here, so the
 * music and source paths need not exist. Bytes outside ASCII are written as escapes, which keeps
 * the expected encoding visible.
 */
#include "platform/host_path.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <stdexcept>

#include "platform/text_file_lines.h"

namespace catalix {
namespace {

TEST(HostPathTest, HostPathsBecomeDrivePathsOrSayWhyNot) {
  const DriveMap drives("M=/media/music;T=/tmp/x");
  const CodePage cp1251("WINDOWS-1251");
  const CodePage utf8("UTF-8");
  // The same host name appears with both code pages in the last two rows: it fails in the first
  // and converts in the second.
  static const struct {
    const char* host;
    const CodePage* code_page;
    const char* name;
    DrivePathProblem problem;
  } cases[] = {
      {"/media/music/rock/", &cp1251, "M:\\rock", DrivePathProblem::kNone},
      {"/tmp/x/a/../b", &cp1251, "T:\\b", DrivePathProblem::kNone},
      {"/home/u", &cp1251, "Z:\\home\\u", DrivePathProblem::kNone},
      {"/tmp/x/\xd1\x8f", &cp1251, "T:\\\xff", DrivePathProblem::kNone},  // "я"
      {"/tmp/x/\xe5\x86\x99", &cp1251, "", DrivePathProblem::kCodePage},  // "写"
      {"/tmp/x/\xe5\x86\x99", &utf8, "T:\\\xe5\x86\x99", DrivePathProblem::kNone},
  };
  for (const auto& c : cases) {
    const DrivePathOfHost got = HostToDrivePath(drives, *c.code_page, c.host);
    EXPECT_EQ(got.name, c.name) << c.host;
    EXPECT_EQ(got.problem, c.problem) << c.host;
  }
  // Here Z is given as /srv, so nothing holds "/home/u". The absolute path is filled in all the
  // same, ready for a message.
  const DrivePathOfHost off = HostToDrivePath(DriveMap("Z=/srv"), utf8, "/home/u");
  EXPECT_EQ(off.problem, DrivePathProblem::kNoDrive);
  EXPECT_EQ(off.absolute, "/home/u");

  char cwd[4096];
  ASSERT_NE(getcwd(cwd, sizeof cwd), nullptr);
  // The current directory is read at run time, so the test passes wherever it is started.
  EXPECT_EQ(HostToDrivePath(drives, utf8, "rel").absolute, std::string(cwd) + "/rel");
}

TEST(HostPathTest, DrivePathsShowAsHostPaths) {
  const DriveMap drives("T=/tmp/x");
  const CodePage cp1251("WINDOWS-1251");
  EXPECT_EQ(DriveToHostPath(drives, cp1251, "T:\\a\\\xff"), "/tmp/x/a/\xd1\x8f");
  // ".." cannot climb above the folder of the drive: both are dropped at T: and "etc" lands in
  // /tmp/x.
  EXPECT_EQ(DriveToHostPath(drives, cp1251, "T:\\..\\..\\etc"), "/tmp/x/etc");
  EXPECT_EQ(DriveToHostPath(drives, cp1251, "Q:\\a"), std::nullopt);
  EXPECT_EQ(DriveToHostPath(drives, cp1251, "rel\\a"), std::nullopt);
  EXPECT_EQ(ShownAsHostPath(drives, cp1251, "T:\\src\\a.txt"), "/tmp/x/src/a.txt");
  // With no drive in front, just the separators change.
  EXPECT_EQ(ShownAsHostPath(drives, cp1251, "...\\src\\a.txt"), ".../src/a.txt");
}

// A failure keeps its exact text and carries the path it names, which the
// window shows as the user knows it.
TEST(HostPathTest, ReportsShowThePathTheyNameAsItsHostPath) {
  const DriveMap drives("T=/srv/music");
  const CodePage cp1251("WINDOWS-1251");
  const StreamOpenError open("T:\\rock\\\xff.mp3");  // "я"
  // what() has no full stop at the end; the report texts below do.
  EXPECT_STREQ(open.what(), "Cannot open file T:\\rock\\\xff.mp3");
  EXPECT_EQ(open.path(), "T:\\rock\\\xff.mp3");
  // With a null map the path keeps its drive form, but its bytes still become UTF-8. The last row
  // has a path in its text that the report does not name, so it stays unconverted.
  static const struct {
    PathReport report;
    const DriveMap* drives;
    const char* shown;
  } cases[] = {
      {ReportOf(open), &drives, "Cannot open file /srv/music/rock/\xd1\x8f.mp3."},
      {ReportOf(open), nullptr, "Cannot open file T:\\rock\\\xd1\x8f.mp3."},
      {ReportOf(MemoCapacityError("Q:\\t.txt")), &drives,  // no such drive: as it is
       "File Q:\\t.txt is larger than 16 MiB and cannot be loaded."},
      {ReportOf(MemoCapacityError("T:\\t.txt")), &drives,
       "File /srv/music/t.txt is larger than 16 MiB and cannot be loaded."},
      {ReportOf(IoError(2)), &drives, "File not found."},
      {ReportOf(std::runtime_error("T:\\x")), &drives, "T:\\x."},  // names no path
  };
  for (const auto& c : cases)
    EXPECT_EQ(ReportWithHostPath(c.drives, cp1251, c.report), c.shown) << c.shown;
}

}  // namespace
}  // namespace catalix
