#include "platform/posix_file_system.h"

#include <dirent.h>
#include <fcntl.h>
#include <limits.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <random>

#include "platform/errors.h"
#include "platform/host_name.h"
#include "platform/listing_rules.h"
#include "platform/read_check.h"
#include "platform/shown_order.h"
#include "text/ascii_case.h"
#include "text/byte_scan.h"
#include "text/name_order.h"

namespace catalix {

namespace {

// A host path as a directory and a name in it, for the *at calls: the path
// itself, relative to the current directory, when the kernel takes it whole
// (shorter than PATH_MAX, the common case, which costs nothing); otherwise
// its folder opened piece by piece, so that no depth of a tree is out of
// reach. When that fails, dir() is -1 and errno tells why.
class PathAt {
 public:
  explicit PathAt(const std::string& host) {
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
    dir_ = fd_ = at;
  }
  ~PathAt() {
    if (fd_ >= 0) ::close(fd_);
  }
  PathAt(const PathAt&) = delete;
  PathAt& operator=(const PathAt&) = delete;

  int dir() const { return dir_; }
  const char* name() const { return name_; }

 private:
  int dir_ = AT_FDCWD;
  int fd_ = -1;  // the folder opened, when one was
  const char* name_ = "";
};

// stat(2) of a host path of any length, links followed.
int StatHost(const std::string& host, struct stat& st) {
  const PathAt at(host);
  return at.dir() == -1 ? -1 : ::fstatat(at.dir(), at.name(), &st, 0);
}

// The I/O error of a failed open or stat of `host`: a missing file is 2, a
// missing directory on the way to it is 3.
IoError PathError(int err, const std::string& host) {
  if (err != ENOENT) return IoError::FromErrno(err);
  const size_t slash = host.find_last_of('/');
  if (slash == std::string::npos) return IoError(2);
  struct stat st;
  const std::string parent = slash == 0 ? "/" : host.substr(0, slash);
  return IoError((StatHost(parent, st) == 0 && S_ISDIR(st.st_mode)) ? 2 : 3);
}

// Opens the directory `host` (any length) for reading its entries.
int OpenDirectory(const std::string& host) {
  const PathAt at(host);
  if (at.dir() == -1) return -1;
  return ::openat(at.dir(), at.name(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
}

// The kind of a directory entry: 'f' a regular file (links followed), 'd' a
// directory, 'l' a link to a directory, 0 anything else or gone. The walk
// never leaves the real tree it lists by a link, nor meets a folder twice
// through one: it names a link to a directory and passes it over.
char EntryKind(int dir_fd, const dirent* entry) {
  if (entry->d_type == DT_REG) return 'f';
  if (entry->d_type == DT_DIR) return 'd';
  if (entry->d_type != DT_LNK && entry->d_type != DT_UNKNOWN) return 0;
  struct stat st;
  if (entry->d_type == DT_UNKNOWN) {
    if (::fstatat(dir_fd, entry->d_name, &st, AT_SYMLINK_NOFOLLOW) != 0) return 0;
    if (S_ISREG(st.st_mode)) return 'f';
    if (S_ISDIR(st.st_mode)) return 'd';
    if (!S_ISLNK(st.st_mode)) return 0;
  }
  if (::fstatat(dir_fd, entry->d_name, &st, 0) != 0) return 0;
  return S_ISREG(st.st_mode) ? 'f' : S_ISDIR(st.st_mode) ? 'l' : 0;
}

class PosixTextWriter : public TextWriter {
 public:
  explicit PosixTextWriter(int fd) : fd_(fd) { buffer_.reserve(kCapacity); }
  ~PosixTextWriter() override {
    if (fd_ < 0) return;
    try {
      Flush();
    } catch (const Error&) {
    }
    ::close(fd_);
  }

  void WriteLine(std::string_view line) override {
    buffer_.append(line);
    buffer_.append(line_end_bytes());
    if (buffer_.size() >= kCapacity) Flush();
  }

  // Writes `bytes` as they are.
  void Write(std::string_view bytes) {
    buffer_.append(bytes);
    if (buffer_.size() >= kCapacity) Flush();
  }

  void Flush() override {
    size_t done = 0;
    while (done < buffer_.size()) {
      const ssize_t n = ::write(fd_, buffer_.data() + done, buffer_.size() - done);
      if (n < 0) {
        if (errno == EINTR) continue;
        const int err = errno;
        buffer_.erase(0, done);
        ThrowErrno(err);
      }
      done += static_cast<size_t>(n);
    }
    buffer_.clear();
  }

  // Flushes and waits until the data is on the disk, so that a crash after a
  // rename that follows cannot leave an empty or partial file in its place.
  void Sync() {
    Flush();
    while (::fdatasync(fd_) != 0)
      if (errno != EINTR) ThrowErrno(errno);
  }

  int fd() const { return fd_; }

  void Close() override {
    if (fd_ < 0) return;
    try {
      Flush();
    } catch (...) {
      ::close(fd_);
      fd_ = -1;
      throw;
    }
    const int fd = fd_;
    fd_ = -1;
    if (::close(fd) != 0 && errno != EINTR) ThrowErrno(errno);
  }

 private:
  static constexpr size_t kCapacity = 64 * 1024;
  int fd_;
  std::string buffer_;
};

// Refuses anything but a regular file (or nothing) at `base` in the
// directory `dir_fd`, without following a link there. The facts of the
// file found, nullopt when there is none.
std::optional<struct stat> CheckTarget(int dir_fd, const char* base) {
  struct stat st;
  if (::fstatat(dir_fd, base, &st, AT_SYMLINK_NOFOLLOW) != 0) {
    if (errno == ENOENT) return std::nullopt;
    ThrowErrno(errno);
  }
  if (!S_ISREG(st.st_mode)) throw NotRegularFileError(st.st_mode);
  return st;
}

// A hidden name of its own beside `base`, new at every call.
std::string CopyName(const std::string& base) {
  static thread_local std::minstd_rand random(std::random_device{}());
  char suffix[16];
  std::snprintf(suffix, sizeof suffix, ".%08x~", static_cast<unsigned>(random()));
  return "." + base + suffix;
}

// Whether an unnamed file (O_TMPFILE) can be given a name later: through
// its /proc/self/fd entry.
bool CanNameUnnamedFiles() {
  static const bool can = ::access("/proc/self/fd", X_OK) == 0;
  return can;
}

// pread(2) of up to `count` bytes at `at`, tried again when a signal
// interrupts it: the bytes read, 0 at the end, -1 with errno on a failure.
ssize_t ReadAt(int fd, char* into, size_t count, uint64_t at) {
  ssize_t n;
  do n = ::pread(fd, into, count, static_cast<off_t>(at));
  while (n < 0 && errno == EINTR);
  return n;
}

// The old file `base` in `dir_fd` that `old` describes, opened to be read
// without following a link or waiting on a FIFO; -1 when it cannot be, or is
// no longer that file.
int OpenToCompare(int dir_fd, const char* base, const struct stat& old) {
  const int fd = ::openat(dir_fd, base, O_RDONLY | O_NONBLOCK | O_NOFOLLOW | O_NOCTTY | O_CLOEXEC);
  if (fd < 0) return -1;
  struct stat st;
  if (::fstat(fd, &st) == 0 && st.st_dev == old.st_dev && st.st_ino == old.st_ino) return fd;
  ::close(fd);
  return -1;
}

// Whether the contents of the file `fd` are still those `old` describes.
bool SameContents(int fd, const struct stat& old) {
  struct stat st;
  return ::fstat(fd, &st) == 0 && st.st_size == old.st_size &&
         st.st_mtim.tv_sec == old.st_mtim.tv_sec && st.st_mtim.tv_nsec == old.st_mtim.tv_nsec;
}

// Whether `a` and `b` describe one file that has not changed in between.
bool SameUnchangedFile(const struct stat& a, const struct stat& b) {
  return a.st_dev == b.st_dev && a.st_ino == b.st_ino && a.st_size == b.st_size &&
         a.st_mtim.tv_sec == b.st_mtim.tv_sec && a.st_mtim.tv_nsec == b.st_mtim.tv_nsec &&
         a.st_ctim.tv_sec == b.st_ctim.tv_sec && a.st_ctim.tv_nsec == b.st_ctim.tv_nsec;
}

// Writes a copy in the target's directory and puts it in the target's place
// on Close(), once its data is on the disk (with `sync`); removes the copy
// when anything fails or Close() never comes. The copy is a hidden file
// renamed over the target, or, where no target was there, an unnamed file
// (nothing to remove even after a kill) linked in at the target's name. The
// directory is held open, so the copy, the check and the rename stay in the
// folder that was checked.
//
// With `keep_same`, a target that already holds the new text is left as it is
// (its date, its inode and its links stay), as `install -C` does: the lines
// are compared with its text as they come, read a window at a time, and the
// copy is only made at the first line that differs, taking the part that
// matched from the target in the kernel. A run over a tree that has not
// changed then writes nothing.
class ReplacingTextWriter : public TextWriter {
 public:
  ReplacingTextWriter(int dir_fd, std::string target, std::string host,
                      std::optional<struct stat> old, Replacing how)
      : dir_fd_(dir_fd),
        target_(std::move(target)),
        host_(std::move(host)),
        old_(old),
        sync_(how.sync) {
    try {
      if (how.keep_same && old_) old_fd_ = OpenToCompare(dir_fd_, target_.c_str(), *old_);
      if (old_fd_ < 0) MakeCopy();
    } catch (...) {
      ::close(dir_fd_);
      throw;
    }
  }
  ~ReplacingTextWriter() override {
    if (!closed_) Discard();
    if (old_fd_ >= 0) ::close(old_fd_);
    ::close(dir_fd_);
  }
  ReplacingTextWriter(const ReplacingTextWriter&) = delete;
  ReplacingTextWriter& operator=(const ReplacingTextWriter&) = delete;

  void WriteLine(std::string_view line) override {
    if (old_fd_ >= 0) {
      if (Matches(line)) return;
      StopComparing();
    }
    copy_->WriteLine(line);
  }
  // Writes `bytes` as they are, into a copy made without `keep_same`.
  void WriteBytes(std::string_view bytes) { copy_->Write(bytes); }
  void Flush() override {
    if (copy_) copy_->Flush();
  }
  void SetLineEnd(LineEnd end) override {
    TextWriter::SetLineEnd(end);
    if (copy_) copy_->SetLineEnd(end);
  }
  void Close() override {
    if (closed_) return;
    try {
      if (old_fd_ >= 0) {
        struct stat now;
        if (matched_ == static_cast<uint64_t>(old_->st_size) && SameContents(old_fd_, *old_) &&
            ::fstatat(dir_fd_, target_.c_str(), &now, AT_SYMLINK_NOFOLLOW) == 0 &&
            SameUnchangedFile(now, *old_)) {
          closed_ = true;
          return;
        }
        StopComparing();
      }
      PutCopyInPlace();
    } catch (...) {
      Discard();
      closed_ = true;
      throw;
    }
    closed_ = true;
  }

 private:
  // Creates the copy, with the rights and the owner the target has (the
  // owner where this process may give it), or the rights a new file would
  // get. A list is text: the set-user, set-group and sticky bits are not
  // copied.
  void MakeCopy() {
    const mode_t mode = old_ ? old_->st_mode & 0777 : 0666;
    int fd = -1;
    // Where no file is there, an unnamed copy, which vanishes with the
    // process; a file system without them takes a named one.
    if (!old_ && CanNameUnnamedFiles())
      fd = ::openat(dir_fd_, ".", O_TMPFILE | O_WRONLY | O_CLOEXEC, mode);
    // A hidden name of its own, made with O_EXCL, so that nothing found at
    // that name (a link, a FIFO) is ever opened.
    for (int attempt = 0; fd < 0; ++attempt) {
      copy_name_ = CopyName(target_);
      fd = ::openat(dir_fd_, copy_name_.c_str(),
                    O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, mode);
      if (fd < 0 && (errno != EEXIST || attempt == 100)) {
        copy_name_.clear();
        throw PathError(errno, host_);
      }
    }
    copy_ = std::make_unique<PosixTextWriter>(fd);
    copy_->SetLineEnd(line_end());
    if (old_) {
      static const uid_t kUser = ::geteuid();
      static const gid_t kGroup = ::getegid();
      if (old_->st_uid != kUser || old_->st_gid != kGroup)
        (void)::fchown(fd, old_->st_uid, old_->st_gid);
      // The rights that the creation mask took away are given back.
      ::fchmod(fd, mode);
    }
  }

  // Whether `line` and its line end come next in the target's text; counts
  // them if so.
  bool Matches(std::string_view line) {
    uint64_t at = matched_;
    if (!Follows(at, line) || !Follows(at, line_end_bytes())) return false;
    matched_ = at;
    return true;
  }

  // Whether `bytes` come at `at` in the target's text; moves `at` past them.
  bool Follows(uint64_t& at, std::string_view bytes) {
    while (!bytes.empty()) {
      if (at < window_at_ || at >= window_at_ + window_.size()) {
        window_.resize(kWindowBytes);
        const ssize_t n = ReadAt(old_fd_, window_.data(), window_.size(), at);
        window_.resize(n > 0 ? static_cast<size_t>(n) : 0);
        window_at_ = at;
        if (n <= 0) return false;
      }
      const std::string_view here =
          std::string_view(window_).substr(static_cast<size_t>(at - window_at_), bytes.size());
      if (!bytes.starts_with(here)) return false;
      bytes.remove_prefix(here.size());
      at += here.size();
    }
    return true;
  }

  // The text differs: the copy takes the part that was the same, and every
  // line from now on. Where the copy cannot be made, the comparison goes on.
  // The part is taken from the target again, so a target written meanwhile
  // cannot give what was compared: it is refused.
  void StopComparing() {
    MakeCopy();
    const int old_fd = old_fd_;
    old_fd_ = -1;
    window_ = {};
    CopyMatched(old_fd);
    const bool same = SameContents(old_fd, *old_);
    ::close(old_fd);
    if (!same) throw ChangedMeanwhileError();
  }

  // Copies the first matched_ bytes of `from` to the copy, in the kernel
  // where the file system can.
  void CopyMatched(int from) {
    const int to = copy_->fd();
    loff_t at = 0;
    while (static_cast<uint64_t>(at) < matched_) {
      const ssize_t n =
          ::copy_file_range(from, &at, to, nullptr, static_cast<size_t>(matched_ - at), 0);
      if (n > 0) continue;
      if (n == 0) throw ChangedMeanwhileError();  // shorter than compared
      if (errno == EINTR) continue;
      if (errno != EXDEV && errno != EINVAL && errno != ENOSYS && errno != EOPNOTSUPP)
        ThrowErrno(errno);
      // Through memory, where the kernel copies nothing between these files.
      std::string chunk(kWindowBytes, '\0');
      while (static_cast<uint64_t>(at) < matched_) {
        const ssize_t got =
            ReadAt(from, chunk.data(),
                   static_cast<size_t>(std::min<uint64_t>(chunk.size(), matched_ - at)),
                   static_cast<uint64_t>(at));
        if (got < 0) ThrowErrno(errno);
        if (got == 0) throw ChangedMeanwhileError();
        copy_->Write(std::string_view(chunk.data(), static_cast<size_t>(got)));
        at += got;
      }
      copy_->Flush();
    }
  }

  void PutCopyInPlace() {
    if (sync_)
      copy_->Sync();
    else
      copy_->Flush();
    // What took the target's place meanwhile is refused too; a rename
    // replaces a link or a FIFO itself and never writes through it.
    const bool there = CheckTarget(dir_fd_, target_.c_str()).has_value();
    if (copy_name_.empty()) {
      if (!there && Link(target_)) {
        copy_->Close();
        copy_.reset();
        return;
      }
      // A file came meanwhile: the copy is named and renamed over it.
      do copy_name_ = CopyName(target_);
      while (!Link(copy_name_));
    }
    copy_->Close();
    if (::renameat(dir_fd_, copy_name_.c_str(), dir_fd_, target_.c_str()) != 0) ThrowErrno(errno);
    copy_name_.clear();
    copy_.reset();
  }

  // Gives the unnamed copy the name `name`; false when a file has that name.
  bool Link(const std::string& name) {
    char path[32];
    std::snprintf(path, sizeof path, "/proc/self/fd/%d", copy_->fd());
    if (::linkat(AT_FDCWD, path, dir_fd_, name.c_str(), AT_SYMLINK_FOLLOW) == 0) return true;
    if (errno != EEXIST) ThrowErrno(errno);
    return false;
  }
  void Discard() {
    copy_.reset();
    if (!copy_name_.empty()) ::unlinkat(dir_fd_, copy_name_.c_str(), 0);
    copy_name_.clear();
  }

  int dir_fd_;
  std::unique_ptr<PosixTextWriter> copy_;  // none while the lines match the target's
  std::string copy_name_;                  // in the directory dir_fd_; empty while unnamed
  std::string target_;                     // the same
  std::string host_;                       // the target's host path, for a message
  std::optional<struct stat> old_;         // the target found at the start
  int old_fd_ = -1;                        // it, open while the lines match its text
  uint64_t matched_ = 0;                   // how much of that text they matched
  std::string window_;                     // the text read last, from window_at_ on
  uint64_t window_at_ = 0;
  static constexpr size_t kWindowBytes = 64 * 1024;
  bool sync_;
  bool closed_ = false;
};

// Opens `path` (relative to `dir_fd`) for reading without blocking on a FIFO
// or a device and without making a terminal the controlling one. Returns the
// descriptor and the size, -1 with errno set when the open fails, -2 with
// `mode` set when what was opened is not a regular file (then closed).
int OpenRegular(int dir_fd, const char* path, int64_t& size, unsigned& mode) {
  const int fd = ::openat(dir_fd, path, O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  if (fd < 0) return -1;
  struct stat st;
  if (::fstat(fd, &st) != 0) {
    const int err = errno;
    ::close(fd);
    errno = err;
    return -1;
  }
  if (!S_ISREG(st.st_mode)) {
    ::close(fd);
    mode = st.st_mode;
    return -2;
  }
  size = st.st_size;
  return fd;
}

// A stream over an open regular file; its size is taken when it is opened,
// and nothing beyond it is read (a file of /proc, which gives its size as 0,
// reads as empty). Reads go straight to the file, so a reader touches exactly
// the bytes it asks for; every MiB read polls the thread's read check.
class PosixFileStream : public ByteStream {
 public:
  PosixFileStream(int fd, int64_t size) : fd_(fd), size_(size) {}
  ~PosixFileStream() override { ::close(fd_); }
  PosixFileStream(const PosixFileStream&) = delete;
  PosixFileStream& operator=(const PosixFileStream&) = delete;

  int64_t Size() override { return size_; }
  int64_t Position() const override { return position_; }
  void Seek(int64_t position) override { position_ = std::max<int64_t>(position, 0); }
  size_t Read(void* buffer, size_t count) override {
    if (position_ >= size_) return 0;
    count = static_cast<size_t>(
        std::min<int64_t>({static_cast<int64_t>(count), size_ - position_, kReadCheckBytes}));
    if (unpolled_ + static_cast<int64_t>(count) > kReadCheckBytes) {
      unpolled_ = 0;
      PollReadCheck();
    }
    const ssize_t n = ReadAt(fd_, static_cast<char*>(buffer), count, position_);
    if (n < 0) ThrowErrno(errno);
    position_ += n;
    unpolled_ += n;
    return static_cast<size_t>(n);
  }

 private:
  int fd_;
  int64_t size_;
  int64_t position_ = 0;
  int64_t unpolled_ = 0;  // bytes read since the last poll
};

// Opens the host file `host` for writing with `flags` added, never through a
// link and never anything but a regular file (a FIFO is not waited for).
int OpenForWriting(const std::string& host, int flags) {
  const PathAt at(host);
  const int fd =
      at.dir() == -1
          ? -1
          : ::openat(at.dir(), at.name(),
                     O_WRONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC | flags, 0666);
  if (fd < 0) {
    if (errno == ELOOP) throw NotRegularFileError(S_IFLNK);
    // A FIFO without a reader, or a device that is not there.
    if (errno == ENXIO) throw NotRegularFileError(S_IFIFO);
    if (errno == EISDIR) throw NotRegularFileError(S_IFDIR);
    throw PathError(errno, host);
  }
  struct stat st;
  if (::fstat(fd, &st) != 0) {
    const int err = errno;
    ::close(fd);
    ThrowErrno(err);
  }
  if (!S_ISREG(st.st_mode)) {
    ::close(fd);
    throw NotRegularFileError(st.st_mode);
  }
  // Writes to a regular file never block; later writes need no flag.
  ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
  return fd;
}

}  // namespace

PosixFileSystem::PosixFileSystem(DriveMap drives, CodePage code_page)
    : drives_(std::move(drives)), code_page_(std::move(code_page)) {}

PosixFileSystem::~PosixFileSystem() { ForgetListedDir(); }

PosixFileSystem::PosixFileSystem(PosixFileSystem&& other) noexcept
    : drives_(std::move(other.drives_)),
      code_page_(std::move(other.code_page_)),
      time_cache_(other.time_cache_),
      listed_(std::move(other.listed_)) {
  other.listed_.fd = -1;
  other.listed_.stream = nullptr;
}

void PosixFileSystem::ForgetListedDir() {
  if (listed_.stream) ::closedir(listed_.stream);  // closes fd too
  listed_ = ListedDir{};
}

int PosixFileSystem::ListedDirOf(const std::string& name, std::string& host_base) const {
  const size_t dir_length = listed_.name.size();
  if (listed_.fd < 0 || name.size() <= dir_length + 1 || name[dir_length] != '\\' ||
      name.compare(0, dir_length, listed_.name) != 0)
    return -1;
  return ListedFile(std::string_view(name).substr(dir_length + 1), host_base);
}

int PosixFileSystem::ListedFile(std::string_view base, std::string& host_base) const {
  if (HoldsAny<'\\', '/'>(base)) return -1;
  if (HoldsHostName(base))
    host_base = EngineTextToUtf8(code_page_, base);
  else if (code_page_.ascii_compatible() && IsAsciiText(base))
    host_base.assign(base);
  else
    code_page_.ToUtf8(base, host_base);
  return listed_.fd;
}

std::unique_ptr<PosixFileSystem> PosixFileSystem::ForAnotherThread() const {
  return std::make_unique<PosixFileSystem>(drives_, CodePage(code_page_.name()));
}

PosixFileSystem PosixFileSystem::FromEnvironment() {
  return PosixFileSystem(DriveMap::FromEnvironment(), CodePage::FromEnvironment());
}

std::string PosixFileSystem::HostPath(const std::string& name) const {
  return HostPathUnescaped(drives_.ToHost(EngineTextToEscapedUtf8(code_page_, name)));
}

std::vector<std::string> PosixFileSystem::ListFiles(const std::string& dir,
                                                    const std::string& masks) {
  std::vector<std::string> items;
  ListFilesInto(dir, masks, items);
  return items;
}

void PosixFileSystem::ListFilesInto(const std::string& dir, const std::string& masks,
                                    std::vector<std::string>& items) {
  ForgetListedDir();
  const std::string host = HostPath(dir);
  const int fd = OpenDirectory(host);
  if (fd < 0) {
    const int err = errno;
    throw err == ENOENT ? IoError(3) : IoError::FromErrno(err);
  }
  // The descriptor stays open with its stream until the next listing: the
  // stream is read once, the descriptor serves the lookups of its files.
  DIR* handle = ::fdopendir(fd);
  if (!handle) {
    const int err = errno;
    ::close(fd);
    ThrowErrno(err);
  }
  listed_.name = dir;
  listed_.host = host;
  listed_.fd = fd;
  listed_.stream = handle;
  listed_.subdirs_kept = true;

  const std::vector<std::string_view> patterns = SplitMasks(masks);
  bool marked = false;  // a name the code page cannot hold is among them
  std::string shown;

  // The strings of `items` are filled in place; those left over at the end
  // are dropped.
  size_t count = 0;
  auto next_item = [&]() -> std::string& {
    if (count == items.size()) items.emplace_back();
    return items[count++];
  };
  while (const dirent* entry = ::readdir(handle)) {
    if (!IsListedName(entry->d_name)) continue;
    const char kind = EntryKind(fd, entry);
    if (kind == 'd' || kind == 'l') {
      listed_.subdirs.emplace_back(entry->d_name, kind);
      continue;
    }
    if (kind != 'f') continue;
    std::string& name = next_item();
    const bool exact = EngineNameOfHost(code_page_, entry->d_name, name);
    if (!exact) code_page_.FromHostName(entry->d_name, shown);
    marked |= !exact;
    // One item per matching pattern, matched as the name is shown.
    size_t matches = CountMaskMatches(exact ? name : shown, patterns);
    if (matches == 0) {
      --count;
      continue;
    }
    for (const size_t first = count - 1; matches > 1; --matches) {
      std::string& copy = next_item();  // may move the items: index them afresh
      copy = items[first];
    }
  }
  items.resize(count);
  SortShown(
      &code_page_, items, marked, [](const std::string& item) -> auto& { return item; });
}

std::vector<Subdir> PosixFileSystem::ListSubdirs(const std::string& dir) {
  std::vector<Subdir> subdirs;
  std::string host;
  try {
    host = HostPath(dir);
  } catch (const IoError&) {
    return subdirs;
  }
  bool marked = false;
  // `kind` is EntryKind's: 'd' or 'l'.
  auto add = [&](int dir_fd, const char* name, char kind) {
    struct stat st;
    const bool link = kind == 'l';
    if (::fstatat(dir_fd, name, &st, link ? 0 : AT_SYMLINK_NOFOLLOW) != 0 || !S_ISDIR(st.st_mode))
      return;
    Subdir& sub = subdirs.emplace_back();
    marked |= !EngineNameOfHost(code_page_, name, sub.name);
    sub.id = DirId{static_cast<uint64_t>(st.st_dev), static_cast<uint64_t>(st.st_ino)};
    sub.link = link;
  };

  if (listed_.subdirs_kept && listed_.host == host) {
    for (const auto& entry : listed_.subdirs) add(listed_.fd, entry.first.c_str(), entry.second);
    listed_.subdirs.clear();
    listed_.subdirs_kept = false;
  } else {
    const int fd = OpenDirectory(host);
    DIR* const handle = fd < 0 ? nullptr : ::fdopendir(fd);
    if (!handle) {
      if (fd >= 0) ::close(fd);
      return subdirs;
    }
    while (const dirent* entry = ::readdir(handle)) {
      if (!IsListedName(entry->d_name)) continue;
      const char kind = EntryKind(fd, entry);
      if (kind == 'd' || kind == 'l') add(fd, entry->d_name, kind);
    }
    ::closedir(handle);
  }
  SortShown(
      &code_page_, subdirs, marked, [](const Subdir& sub) -> auto& { return sub.name; });
  return subdirs;
}

std::optional<DirId> PosixFileSystem::IdentifyDir(const std::string& dir) {
  struct stat st;
  std::string host;
  try {
    host = HostPath(dir);
  } catch (const IoError&) {
    return std::nullopt;
  }
  if (StatHost(host, st) != 0 || !S_ISDIR(st.st_mode)) return std::nullopt;
  return DirId{static_cast<uint64_t>(st.st_dev), static_cast<uint64_t>(st.st_ino)};
}

std::optional<FileFacts> PosixFileSystem::GetFacts(const std::string& name) {
  struct stat st;
  std::string& host = host_scratch_;
  const int dir_fd = ListedDirOf(name, host);
  if (dir_fd >= 0) {
    if (::fstatat(dir_fd, host.c_str(), &st, 0) != 0) return std::nullopt;
  } else {
    try {
      host = HostPath(name);
    } catch (const IoError&) {
      return std::nullopt;
    }
    if (host.empty() || StatHost(host, st) != 0) return std::nullopt;
  }
  return FactsOf(st);
}

std::optional<FileFacts> PosixFileSystem::GetFactsIn(const std::string& dir,
                                                     std::string_view base) {
  struct stat st;
  if (listed_.fd >= 0 && dir == listed_.name && !base.empty() &&
      ListedFile(base, host_scratch_) >= 0)
    return ::fstatat(listed_.fd, host_scratch_.c_str(), &st, 0) == 0
               ? std::optional<FileFacts>(FactsOf(st))
               : std::nullopt;
  return FileSystem::GetFactsIn(dir, base);
}

FileFacts PosixFileSystem::FactsOf(const struct stat& st) {
  FileFacts facts;
  facts.size = st.st_size;
  facts.time_valid = time_cache_.Pack(st.st_mtim.tv_sec, facts.dos_time);
  facts.mtime = st.st_mtim.tv_sec;
  facts.mtime_ns = st.st_mtim.tv_nsec;
  facts.ctime = st.st_ctim.tv_sec;
  facts.ctime_ns = st.st_ctim.tv_nsec;
  facts.mode = st.st_mode;
  facts.uid = st.st_uid;
  facts.gid = st.st_gid;
  facts.device = static_cast<uint64_t>(st.st_dev);
  facts.inode = static_cast<uint64_t>(st.st_ino);
  return facts;
}

std::unique_ptr<TextWriter> PosixFileSystem::CreateText(const std::string& name) {
  return CreateHostText(HostPath(name));
}

std::unique_ptr<TextWriter> PosixFileSystem::ReplaceText(const std::string& name,
                                                         ReplaceSync sync) {
  return ReplaceHostText(HostPath(name), {.sync = sync == ReplaceSync::kWait, .keep_same = true});
}

void PosixFileSystem::ReplaceFile(const std::string& name, std::string_view bytes) {
  const std::unique_ptr<TextWriter> writer =
      ReplaceHostText(HostPath(name), {.sync = false, .keep_same = false});
  static_cast<ReplacingTextWriter&>(*writer).WriteBytes(bytes);
  writer->Close();
}

std::unique_ptr<TextWriter> PosixFileSystem::AppendText(const std::string& name) {
  return std::make_unique<PosixTextWriter>(OpenForWriting(HostPath(name), O_APPEND));
}

std::unique_ptr<TextReader> PosixFileSystem::OpenText(const std::string& name) {
  return OpenHostText(HostPath(name));
}

std::unique_ptr<TextWriter> PosixFileSystem::CreateHostText(const std::string& host) {
  return std::make_unique<PosixTextWriter>(OpenForWriting(host, O_CREAT | O_TRUNC));
}

std::unique_ptr<TextWriter> PosixFileSystem::ReplaceHostText(const std::string& host,
                                                             Replacing how) {
  const size_t slash = host.find_last_of('/');
  const std::string dir = slash == std::string::npos ? "."
                          : slash == 0               ? "/"
                                                     : host.substr(0, slash);
  std::string base = slash == std::string::npos ? host : host.substr(slash + 1);
  if (base.empty()) throw NotRegularFileError(S_IFDIR);
  const PathAt at(dir);
  const int dir_fd =
      at.dir() == -1 ? -1 : ::openat(at.dir(), at.name(), O_PATH | O_DIRECTORY | O_CLOEXEC);
  if (dir_fd < 0) {
    const int err = errno;
    throw err == ENOENT ? IoError(3) : IoError::FromErrno(err);
  }
  std::optional<struct stat> old;
  try {
    old = CheckTarget(dir_fd, base.c_str());
  } catch (...) {
    ::close(dir_fd);
    throw;
  }
  // The writer holds the directory from here on, and closes it on a failure.
  return std::make_unique<ReplacingTextWriter>(dir_fd, std::move(base), host, old, how);
}

std::unique_ptr<TextReader> PosixFileSystem::OpenHostText(const std::string& host) {
  int64_t size = 0;
  unsigned mode = 0;
  const PathAt at(host);
  const int fd = at.dir() == -1 ? -1 : OpenRegular(at.dir(), at.name(), size, mode);
  if (fd == -2) throw NotRegularFileError(mode);
  if (fd < 0) throw PathError(errno, host);
  return std::make_unique<TextReader>(std::make_unique<PosixFileStream>(fd, size));
}

std::string PosixFileSystem::WhyUnreachable(const std::string& name, bool is_dir) const {
  if (name.size() >= 2 && name[1] == ':') {
    const char letter = AsciiUpper(name[0]);
    if (!drives_.drives().count(letter)) return std::string("drive ") + letter + " is not mapped";
  }
  try {
    return WhyHostUnreachable(HostPath(name), is_dir);
  } catch (const IoError&) {
    return {};
  }
}

std::string PosixFileSystem::WhyHostUnreachable(std::string host, bool is_dir) {
  if (!is_dir) {
    const size_t slash = host.find_last_of('/');
    if (slash == std::string::npos) return {};
    host = slash == 0 ? "/" : host.substr(0, slash);
  }
  struct stat st;
  if (StatHost(host, st) == 0 && S_ISDIR(st.st_mode)) return {};
  // A name too long says so itself.
  if (errno == ENAMETOOLONG) return {};
  return "folder " + host + " does not exist";
}

std::unique_ptr<ByteStream> PosixFileSystem::OpenStream(const std::string& name) {
  std::string host;
  const int dir_fd = ListedDirOf(name, host);
  if (dir_fd < 0) {
    try {
      host = HostPath(name);
    } catch (const IoError&) {
      throw StreamOpenError(name);
    }
  }
  int64_t size = 0;
  unsigned mode = 0;
  int fd = -1;
  if (dir_fd >= 0) {
    fd = OpenRegular(dir_fd, host.c_str(), size, mode);
  } else {
    const PathAt at(host);
    if (at.dir() != -1) fd = OpenRegular(at.dir(), at.name(), size, mode);
  }
  if (fd < 0) throw StreamOpenError(name);
  return std::make_unique<PosixFileStream>(fd, size);
}

}  // namespace catalix
