// Host paths for the *at calls, of any length: the helpers every file
// access of the POSIX file system and its list writer goes through.
#pragma once

#include <sys/stat.h>
#include <sys/types.h>

#include <cstdint>
#include <string>

#include "platform/errors.h"

namespace catalix {

// A host path as a directory and a name in it, for the *at calls: the path
// itself, relative to the current directory, when the kernel takes it whole
// (shorter than PATH_MAX, the common case, which costs nothing); otherwise
// its folder opened piece by piece, so that no depth of a tree is out of
// reach. When that fails, dir() is -1 and errno tells why.
class PathAt {
 public:
  explicit PathAt(const std::string& host);
  ~PathAt();
  PathAt(const PathAt&) = delete;
  PathAt& operator=(const PathAt&) = delete;

  int dir() const { return dir_; }
  const char* name() const { return name_; }

 private:
  int dir_ = -100;  // AT_FDCWD
  int fd_ = -1;     // the folder opened, when one was
  const char* name_ = "";
};

// stat(2) of a host path of any length, links followed.
int StatHost(const std::string& host, struct stat& st);

// The I/O error of a failed open or stat of `host`: a missing file is 2, a
// missing directory on the way to it is 3.
IoError HostPathError(int err, const std::string& host);

// The folder of the host path `host` ("." for a bare name, "/" at the root).
std::string HostFolder(const std::string& host);

// A hidden name of its own beside the name `base`, new at every call.
std::string HiddenNameBeside(const std::string& base);

// pread(2) of up to `count` bytes at `at`, tried again when a signal
// interrupts it: the bytes read, 0 at the end, -1 with errno on a failure.
ssize_t ReadAt(int fd, char* into, size_t count, uint64_t at);

}  // namespace catalix
