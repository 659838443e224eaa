/*
 * Reads and replaces small files in one per-user folder, which both directions look up afresh from
 * the environment on each call. A reader checks type and size on the open descriptor before it
 * takes the bytes. A writer fills a temporary file beside the target and renames it, so a reader
 * sees the old content or the new, never half. Failures come back as nullopt or false, not as
 * exceptions of this code.
 */
#include "platform/cache_files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>

namespace catalix {

namespace {

// The cache folder; empty when neither XDG_CACHE_HOME nor HOME names one.
std::string CacheFolder() {
  const char* xdg = std::getenv("XDG_CACHE_HOME");
  if (xdg && xdg[0] == '/') return std::string(xdg) + "/catalix";
  const char* home = std::getenv("HOME");
  if (home && home[0] == '/') return std::string(home) + "/.cache/catalix";
  return {};
}

bool MakeFolder(const std::string& folder) {
  // Starts at 1 to pass over the leading slash: "/a/b" makes "/a", then "/a/b".
  for (size_t at = 1; at <= folder.size(); ++at) {
    if (at < folder.size() && folder[at] != '/') continue;
    const std::string part = folder.substr(0, at);
    if (::mkdir(part.c_str(), 0700) != 0 && errno != EEXIST) return false;
  }
  // EEXIST also comes when a plain file has the name, so the end result is checked.
  struct stat st;
  return ::stat(folder.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

bool WriteAll(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t n = ::write(fd, bytes.data(), bytes.size());
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    bytes.remove_prefix(static_cast<size_t>(n));
  }
  return true;
}

}  // namespace

bool DigestCacheWanted() {
  const char* wanted = std::getenv("CATALIX_DIGEST_CACHE");
  return wanted && std::string_view(wanted) == "1";
}

std::optional<std::string> ReadCacheFile(const std::string& name, size_t limit) {
  const std::string folder = CacheFolder();
  if (folder.empty()) return std::nullopt;
  // O_NONBLOCK keeps the open from hanging on a FIFO, which the S_ISREG test then turns away.
  const int fd = ::open((folder + "/" + name).c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return std::nullopt;
  struct stat st;
  std::optional<std::string> bytes;
  if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && static_cast<size_t>(st.st_size) <= limit) {
    std::string text(static_cast<size_t>(st.st_size), '\0');
    size_t got = 0;
    while (got < text.size()) {
      const ssize_t n = ::pread(fd, text.data() + got, text.size() - got, static_cast<off_t>(got));
      if (n < 0 && errno == EINTR) continue;
      if (n <= 0) break;
      got += static_cast<size_t>(n);
    }
    // A file that shrank during the read ends the loop early and counts as unreadable.
    if (got == text.size()) bytes = std::move(text);
  }
  ::close(fd);
  return bytes;
}

bool ReplaceCacheFile(const std::string& name, std::string_view bytes) {
  const std::string folder = CacheFolder();
  if (folder.empty() || !MakeFolder(folder)) return false;
  std::string hidden = folder + "/." + name + ".XXXXXX";
  const int fd = ::mkstemp(hidden.data());
  if (fd < 0) return false;
  const bool written = WriteAll(fd, bytes);
  // close comes first so that the descriptor is released even after a failed write, and an error
  // it reports stops the rename.
  if (::close(fd) != 0 || !written ||
      ::rename(hidden.c_str(), (folder + "/" + name).c_str()) != 0) {
    ::unlink(hidden.c_str());
    return false;
  }
  return true;
}

}  // namespace catalix
