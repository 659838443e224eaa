/*
 * Splits a host path into an open directory and a last name, so that paths beyond the kernel's
 * length limit still work, and adds helpers for errors, hidden names and reads. StatHost goes
 * through PathAt, and HostPathError stats the parent folder to tell a missing file from a missing
 * folder. PathAt's name points into the caller's string, which must therefore outlive it.
 */
#include "platform/host_files.h"

#include <fcntl.h>
#include <limits.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <random>

namespace catalix {

static_assert(AT_FDCWD == -100, "PathAt's default directory is AT_FDCWD");

PathAt::PathAt(const std::string& host) {
  // PATH_MAX counts the ending null byte, so a path of exactly that many characters is already too
  // long.
  if (host.size() < PATH_MAX) {
    name_ = host.c_str();
    return;
  }
  const size_t slash = host.find_last_of('/');
  name_ = host.c_str() + slash + 1;
  // Each piece up to a "/" and shorter than PATH_MAX is opened from the one
  // before it.
  int at = AT_FDCWD;
  size_t begin = 0;
  while (begin <= slash) {
    size_t end = std::min(slash, begin + PATH_MAX - 1);
    if (end < slash) end = host.rfind('/', end);
    // One name longer than a piece may be: openat says it is too long.
    if (end == std::string::npos || end < begin) end = host.find('/', begin);
    std::string piece = host.substr(begin, end - begin + 1);
    const int fd = ::openat(at, piece.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC);
    // Closing the previous folder may change errno, so it is saved first. Only one folder stays
    // open from step to step, however deep the path.
    const int err = errno;
    if (at != AT_FDCWD) ::close(at);
    if (fd < 0) {
      dir_ = -1;
      errno = err;
      return;
    }
    at = fd;
    begin = end + 1;
  }
  // dir_ is for the callers, and fd_ tells the destructor to close it; a short path leaves fd_ at
  // -1.
  dir_ = fd_ = at;
}

PathAt::~PathAt() {
  if (fd_ >= 0) ::close(fd_);
}

int StatHost(const std::string& host, struct stat& st) {
  const PathAt at(host);
  return at.dir() == -1 ? -1 : ::fstatat(at.dir(), at.name(), &st, 0);
}

std::string HiddenNameBeside(const std::string& base) {
  static thread_local std::minstd_rand random(std::random_device{}());
  // "a.txt" becomes ".a.txt.0012abcd~", for example. CopiedFileName recognises stale copies by
  // this very form, so the two must change together.
  char suffix[16];
  std::snprintf(suffix, sizeof suffix, ".%08x~", static_cast<unsigned>(random()));
  return "." + base + suffix;
}

IoError HostPathError(int err, const std::string& host) {
  if (err != ENOENT) return IoError::FromErrno(err);
  if (host.find('/') == std::string::npos) return IoError(2);
  struct stat st;
  const std::string parent = HostFolder(host);
  return IoError((StatHost(parent, st) == 0 && S_ISDIR(st.st_mode)) ? 2 : 3);
}

std::string HostFolder(const std::string& host) {
  // "/a/b" gives "/a", "/a" gives "/", and "a" gives ".".
  const size_t slash = host.find_last_of('/');
  return slash == std::string::npos ? "." : slash == 0 ? "/" : host.substr(0, slash);
}

ssize_t ReadAt(int fd, char* into, size_t count, uint64_t at) {
  ssize_t n;
  do n = ::pread(fd, into, count, static_cast<off_t>(at));
  while (n < 0 && errno == EINTR);
  return n;
}

}  // namespace catalix
