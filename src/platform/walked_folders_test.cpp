// Reaching walked folders again on a FUSE file system that gives a folder a
// new inode number on every look (testing/failing_fs, renumber_dirs).
#include "platform/walked_folders.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "platform/errors.h"
#include "testing/test_fuse_mount.h"
#include "testing/test_temp_dir.h"

namespace catalix {
namespace {

namespace fs = std::filesystem;

WalkedFolders::Seen SeenNow(const std::string& host) {
  struct stat st {};
  EXPECT_EQ(::lstat(host.c_str(), &st), 0) << host;
  return {host, DirId{static_cast<uint64_t>(st.st_dev), static_cast<uint64_t>(st.st_ino)}};
}

// Its new numbers are no change: the folder is reached. A link at its name,
// or another file system mounted over it, still is a change.
TEST(WalkedFoldersTest, ARenumberedFolderIsReachedAndALinkOrAMountAtItsNameIsNot) {
  TestTempDir tmp;
  for (const char* name : {"real/u/a.txt", "real/linked/b.txt", "real/mounted/c.txt"})
    tmp.Write(name, "x");
  tmp.MakeDir("other");
  tmp.MakeDir("mnt");
  const std::string mnt = tmp / "mnt";
  const TestFuseMount mount(FailingFsPath(), tmp / "real", mnt, "renumber_dirs");
  ASSERT_TRUE(mount.mounted()) << mount.error();

  WalkedFolders walked;
  walked.Begin(mnt);
  walked.Saw(mnt, {SeenNow(mnt + "/u"), SeenNow(mnt + "/linked"), SeenNow(mnt + "/mounted")});
  ASSERT_NE(SeenNow(mnt + "/u").second, SeenNow(mnt + "/u").second);
  for (int i = 0; i < 3; ++i) {
    const int fd = walked.Open(mnt + "/u", O_RDONLY);
    EXPECT_TRUE(fd >= 0 && ::faccessat(fd, "a.txt", F_OK, 0) == 0);
    ::close(fd);
  }

  fs::rename(tmp / "real/linked", tmp / "real/old");
  fs::create_directory_symlink(tmp / "other", tmp / "real/linked");
  EXPECT_THROW(walked.Open(mnt + "/linked", O_RDONLY), FolderChangedError);

  // A FUSE file system too: the numbers cannot tell it, the device does.
  const TestFuseMount over(FailingFsPath(), tmp / "other", mnt + "/mounted", "renumber_dirs");
  ASSERT_TRUE(over.mounted()) << over.error();
  EXPECT_THROW(walked.Open(mnt + "/mounted", O_RDONLY), FolderChangedError);
}

}  // namespace
}  // namespace catalix
