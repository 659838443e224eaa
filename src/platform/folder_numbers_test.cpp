// Which file systems' inode numbers name their folders, on real mounts: a
// FUSE file system, and overlays over one file system and over two.
#include "platform/folder_numbers.h"

#include <fcntl.h>
#include <sys/mount.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>

#include "testing/test_fuse_mount.h"
#include "testing/test_temp_dir.h"

namespace catalix {
namespace {

namespace fs = std::filesystem;

bool NumbersNameFoldersOf(const std::string& folder) {
  const int fd = ::open(folder.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC);
  EXPECT_GE(fd, 0) << folder;
  const bool named = InodeNumbersNameFolders(fd);
  ::close(fd);
  return named;
}

// Mounted for as long as it lives (the test runs as root).
class Mounted {
 public:
  Mounted(const std::string& type, const std::string& at, const std::string& options) : at_(at) {
    fs::create_directories(at);
    ok_ = ::mount(type.c_str(), at.c_str(), type.c_str(), 0, options.c_str()) == 0;
    if (!ok_) error_ = "mount -t " + type + " " + at + ": " + std::strerror(errno);
  }
  ~Mounted() {
    if (ok_) ::umount2(at_.c_str(), MNT_DETACH);
  }
  Mounted(const Mounted&) = delete;
  Mounted& operator=(const Mounted&) = delete;
  bool ok() const { return ok_; }
  const std::string& error() const { return error_; }

 private:
  std::string at_;
  bool ok_ = false;
  std::string error_;
};

TEST(FolderNumbersTest, FuseAndOverlaysOverTwoFileSystemsWithoutXinoRenumber) {
  TestTempDir tmp;
  tmp.MakeDir("real/a");
  EXPECT_TRUE(NumbersNameFoldersOf(tmp / "real"));

  tmp.MakeDir("mnt");
  const TestFuseMount fuse(FailingFsPath(), tmp / "real", tmp / "mnt", "");
  ASSERT_TRUE(fuse.mounted()) << fuse.error();
  EXPECT_FALSE(NumbersNameFoldersOf(tmp / "mnt/a"));

  // Two file systems of their own, so that the temporary folder's own (an
  // overlay itself, in a container) plays no part.
  const Mounted one("tmpfs", tmp / "one", ""), two("tmpfs", tmp / "two", "");
  ASSERT_TRUE(one.ok()) << one.error();
  ASSERT_TRUE(two.ok()) << two.error();
  tmp.MakeDir("one/a");
  tmp.MakeDir("two/a");
  struct Case {
    const char* name;
    std::string lower;
    const char* more;
    bool named;
  } cases[] = {
      {"layers on two file systems", tmp / "one", ",xino=off", false},
      {"the same with xino", tmp / "one", ",xino=on", true},
      {"layers on one file system", tmp / "two", ",xino=off", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    fs::remove_all(tmp / "two/upper");
    fs::remove_all(tmp / "two/work");
    tmp.MakeDir("two/upper");
    tmp.MakeDir("two/work");
    const Mounted overlay("overlay", tmp / "merged",
                          "lowerdir=" + c.lower + "/a,upperdir=" + (tmp / "two/upper") +
                              ",workdir=" + (tmp / "two/work") + c.more);
    ASSERT_TRUE(overlay.ok()) << overlay.error();
    EXPECT_EQ(NumbersNameFoldersOf(tmp / "merged"), c.named);
  }
}

}  // namespace
}  // namespace catalix
