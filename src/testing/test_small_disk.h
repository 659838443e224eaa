// A small disk for tests of a full disk: a tmpfs of a few KiB mounted on a
// temporary directory, unmounted at the end. Mounting needs root (or a mount
// namespace); where it is refused, `mounted()` is false and the test skips.
#pragma once

#include <sys/mount.h>

#include <string>

#include "testing/test_temp_dir.h"

namespace catalix {

class TestSmallDisk {
 public:
  explicit TestSmallDisk(int kib) {
    const std::string options = "size=" + std::to_string(kib) + "k,mode=0777";
    mounted_ = ::mount("tmpfs", dir_.path().c_str(), "tmpfs", 0, options.c_str()) == 0;
  }
  ~TestSmallDisk() {
    if (mounted_) ::umount2(dir_.path().c_str(), MNT_DETACH);
  }
  TestSmallDisk(const TestSmallDisk&) = delete;
  TestSmallDisk& operator=(const TestSmallDisk&) = delete;

  bool mounted() const { return mounted_; }
  const TestTempDir& dir() const { return dir_; }

 private:
  TestTempDir dir_;
  bool mounted_ = false;
};

}  // namespace catalix
