/*
 * Gives storage that is appended to and read back at any offset, held in a file or in memory. The
 * file is opened through a folder descriptor, unnamed from the start where the file system can do
 * that, otherwise created and unlinked at once, so closing the descriptor frees it. Its appends
 * gather in a buffer that a read writes out first, so reads see earlier appends.
 */
#include "platform/scratch_file.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>

#include "platform/errors.h"
#include "platform/host_files.h"

namespace catalix {

namespace {

// Appends go through a buffer; a read writes it out first.
class PosixScratchFile : public ScratchFile {
 public:
  explicit PosixScratchFile(int fd) : fd_(fd) {}
  // Bytes still buffered are dropped, as the file goes with its descriptor.
  ~PosixScratchFile() override { ::close(fd_); }
  PosixScratchFile(const PosixScratchFile&) = delete;
  PosixScratchFile& operator=(const PosixScratchFile&) = delete;

  void Append(std::string_view bytes) override {
    // With 60 KiB buffered, appending 10 KiB writes out the 60 and buffers the 10. Doing this
    // before the direct write below keeps the bytes in order.
    if (buffer_.size() + bytes.size() > kBufferBytes) WriteOut();
    if (bytes.size() >= kBufferBytes) return WriteAll(bytes);
    buffer_.append(bytes);
  }

  size_t ReadAt(uint64_t offset, char* to, size_t size) override {
    WriteOut();
    size_t done = 0;
    while (done < size) {
      const ssize_t n = catalix::ReadAt(fd_, to + done, size - done, offset + done);
      if (n < 0) ThrowErrno(errno);
      // End of file: the caller gets a short count, not an error.
      if (n == 0) break;
      done += static_cast<size_t>(n);
    }
    return done;
  }

 private:
  static constexpr size_t kBufferBytes = 64 * 1024;

  void WriteOut() {
    WriteAll(buffer_);
    buffer_.clear();
  }
  void WriteAll(std::string_view bytes) {
    while (!bytes.empty()) {
      const ssize_t n = ::write(fd_, bytes.data(), bytes.size());
      if (n < 0 && errno == EINTR) continue;
      if (n < 0) ThrowErrno(errno);
      // write may take only part, so the loop goes on with the rest.
      bytes.remove_prefix(static_cast<size_t>(n));
    }
  }

  int fd_;
  std::string buffer_;
};

class MemoryScratch : public ScratchFile {
 public:
  void Append(std::string_view bytes) override { bytes_.append(bytes); }
  size_t ReadAt(uint64_t offset, char* to, size_t size) override {
    if (offset >= bytes_.size()) return 0;
    // The check above keeps the subtraction from wrapping. With 10 bytes held, offset 8 and size 5
    // give 2.
    const size_t n = std::min<uint64_t>(size, bytes_.size() - offset);
    std::memcpy(to, bytes_.data() + offset, n);
    return n;
  }

 private:
  std::string bytes_;
};

// Whether a failed O_TMPFILE open says the file system makes no unnamed files.
bool NoUnnamedFiles(int err) { return err == EOPNOTSUPP || err == EISDIR || err == EINVAL; }

}  // namespace

std::unique_ptr<ScratchFile> ScratchFileIn(int dir_fd, const std::string& host) {
  // O_EXCL: the unnamed file can never be given a name.
  int fd = ::openat(dir_fd, ".", O_TMPFILE | O_RDWR | O_EXCL | O_CLOEXEC, 0600);
  if (fd < 0 && !NoUnnamedFiles(errno)) throw HostPathError(errno, host);
  // A name of its own, made with O_EXCL so that nothing found there is
  // opened, and removed before anything is written.
  for (int attempt = 0; fd < 0; ++attempt) {
    const std::string name = HiddenNameBeside("scratch");
    fd = ::openat(dir_fd, name.c_str(), O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd >= 0) {
      ::unlinkat(dir_fd, name.c_str(), 0);
      break;
    }
    // Only a name already taken is retried; attempts count from 0, so the 101st clash throws.
    if (errno != EEXIST || attempt == 100) throw HostPathError(errno, host);
  }
  return std::make_unique<PosixScratchFile>(fd);
}

std::unique_ptr<ScratchFile> TemporaryScratchFile() {
  const char* tmpdir = std::getenv("TMPDIR");
  const std::string folder = tmpdir && *tmpdir ? tmpdir : "/tmp";
  const int dir_fd = ::open(folder.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC);
  if (dir_fd < 0) throw HostPathError(errno, folder);
  // Closes the folder on return and on a throw alike; the scratch file's own descriptor stays
  // valid without it.
  struct Closed {
    int fd;
    ~Closed() { ::close(fd); }
  } closed{dir_fd};
  return ScratchFileIn(dir_fd, folder);
}

std::unique_ptr<ScratchFile> MemoryScratchFile() { return std::make_unique<MemoryScratch>(); }

}  // namespace catalix
