#include "platform/host_path.h"

#include <gtest/gtest.h>

#include <unistd.h>

namespace catalix {
namespace {

TEST(HostPathTest, HostPathsBecomeDrivePathsOrSayWhyNot) {
  const DriveMap drives("M=/media/music;T=/tmp/x");
  const CodePage cp1251("WINDOWS-1251");
  const CodePage utf8("UTF-8");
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
  const DrivePathOfHost off = HostToDrivePath(DriveMap("Z=/srv"), utf8, "/home/u");
  EXPECT_EQ(off.problem, DrivePathProblem::kNoDrive);
  EXPECT_EQ(off.absolute, "/home/u");

  char cwd[4096];
  ASSERT_NE(getcwd(cwd, sizeof cwd), nullptr);
  EXPECT_EQ(HostToDrivePath(drives, utf8, "rel").absolute, std::string(cwd) + "/rel");
}

TEST(HostPathTest, DrivePathsShowAsHostPaths) {
  const DriveMap drives("T=/tmp/x");
  const CodePage cp1251("WINDOWS-1251");
  EXPECT_EQ(DriveToHostPath(drives, cp1251, "T:\\a\\\xff"), "/tmp/x/a/\xd1\x8f");
  EXPECT_EQ(DriveToHostPath(drives, cp1251, "T:\\..\\..\\etc"), "/tmp/x/etc");
  EXPECT_EQ(DriveToHostPath(drives, cp1251, "Q:\\a"), std::nullopt);
  EXPECT_EQ(DriveToHostPath(drives, cp1251, "rel\\a"), std::nullopt);
  EXPECT_EQ(ShownAsHostPath(drives, cp1251, "T:\\src\\a.txt"), "/tmp/x/src/a.txt");
  EXPECT_EQ(ShownAsHostPath(drives, cp1251, "...\\src\\a.txt"), ".../src/a.txt");
}

}  // namespace
}  // namespace catalix
