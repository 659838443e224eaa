#include "platform/list_writer.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <ctime>
#include <optional>
#include <string_view>

#include "platform/errors.h"
#include "platform/host_files.h"

namespace catalix {

void RefuseUnlessRegularFile(unsigned mode) {
  if (!S_ISREG(mode)) throw NotRegularFileError(mode);
}

namespace {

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
  RefuseUnlessRegularFile(st.st_mode);
  return st;
}

}  // namespace

std::string_view CopiedFileName(std::string_view name) {
  constexpr size_t kSuffix = 10;  // "." and eight hex digits and "~"
  if (name.size() < 2 + kSuffix || name[0] != '.' || !name.ends_with('~') ||
      name[name.size() - kSuffix] != '.')
    return {};
  for (const char c : name.substr(name.size() - kSuffix + 1, 8))
    if (!(c >= '0' && c <= '9') && !(c >= 'a' && c <= 'f')) return {};
  return name.substr(1, name.size() - 1 - kSuffix);
}

void RemoveStaleCopies(int dir_fd, const std::vector<std::string>& copies) {
  if (copies.empty()) return;
  static const uid_t kUser = ::geteuid();
  const time_t day_ago = ::time(nullptr) - kStaleCopySeconds;
  for (const std::string& copy : copies) {
    struct stat st;
    if (::fstatat(dir_fd, copy.c_str(), &st, AT_SYMLINK_NOFOLLOW) == 0 && S_ISREG(st.st_mode) &&
        st.st_uid == kUser && st.st_mtime < day_ago)
      ::unlinkat(dir_fd, copy.c_str(), 0);
  }
}

namespace {

// Whether an unnamed file (O_TMPFILE) can be given a name later: through
// its /proc/self/fd entry.
bool CanNameUnnamedFiles() {
  static const bool can = ::access("/proc/self/fd", X_OK) == 0;
  return can;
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
// when anything fails or Close() never comes. The copy is an unnamed file
// (nothing to remove even after a kill), linked in at the target's name
// where none is there, or given a hidden name just before it is renamed
// over the target. The directory is held open, so the copy, the check and
// the rename stay in the folder that was checked.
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
        sync_(how.sync),
        stale_copies_(std::move(how.stale_copies)) {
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
          RemoveStale();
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
    RemoveStale();
  }

 private:
  // Creates the copy, with the rights and the owner the target has (the
  // owner where this process may give it), or the rights a new file would
  // get. A list is text: the set-user, set-group and sticky bits are not
  // copied.
  //
  // A target with other hard links is not the list's own file: the other
  // names keep it, and the list gets the rights and the owner of a new file
  // rather than that file's (which could be anyone's, linked in by the
  // folder's owner).
  void MakeCopy() {
    const bool inherit = old_ && old_->st_nlink == 1;
    const mode_t mode = inherit ? old_->st_mode & 0777 : 0666;
    int fd = -1;
    // An unnamed copy, which vanishes with the process however it ends (a
    // second Ctrl-C, a kill): it gets a hidden name only for the moment of
    // its rename over the target. A file system without them takes a named
    // one.
    if (CanNameUnnamedFiles())
      fd = ::openat(dir_fd_, ".", O_TMPFILE | O_WRONLY | O_CLOEXEC, mode);
    // A hidden name of its own, made with O_EXCL, so that nothing found at
    // that name (a link, a FIFO) is ever opened.
    for (int attempt = 0; fd < 0; ++attempt) {
      copy_name_ = HiddenNameBeside(target_);
      fd = ::openat(dir_fd_, copy_name_.c_str(),
                    O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, mode);
      if (fd < 0 && (errno != EEXIST || attempt == 100)) {
        copy_name_.clear();
        throw HostPathError(errno, host_);
      }
    }
    copy_ = std::make_unique<PosixTextWriter>(fd);
    copy_->SetLineEnd(line_end());
    if (inherit) {
      static const uid_t kUser = ::geteuid();
      static const gid_t kGroup = ::getegid();
      if (old_->st_uid != kUser || old_->st_gid != kGroup)
        (void)::fchown(fd, old_->st_uid, old_->st_gid);
      // The rights that the creation mask took away are given back.
      ::fchmod(fd, mode);
    }
  }

  // Removes the stale hidden copies of the target its folder's listing met.
  void RemoveStale() {
    if (stale_copies_) RemoveStaleCopies(dir_fd_, stale_copies_());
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
      do copy_name_ = HiddenNameBeside(target_);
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
  // The hidden copies to remove where stale once the text is in place; may be empty.
  std::function<std::vector<std::string>()> stale_copies_;
  bool closed_ = false;
};

// Opens the file `name` of the folder `dir_fd` (the host file `host`, for a
// message) for writing with `flags` added, never through a link and never
// anything but a regular file (a FIFO is not waited for).
int OpenForWriting(int dir_fd, const char* name, const std::string& host, int flags) {
  const int fd =
      dir_fd == -1 ? -1
                   : ::openat(dir_fd, name,
                              O_WRONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC | flags,
                              0666);
  if (fd < 0) {
    if (errno == ELOOP) throw NotRegularFileError(S_IFLNK);
    // A FIFO without a reader, or a device that is not there.
    if (errno == ENXIO) throw NotRegularFileError(S_IFIFO);
    if (errno == EISDIR) throw NotRegularFileError(S_IFDIR);
    throw HostPathError(errno, host);
  }
  struct stat st;
  if (::fstat(fd, &st) != 0) {
    const int err = errno;
    ::close(fd);
    ThrowErrno(err);
  }
  if (!S_ISREG(st.st_mode)) {
    ::close(fd);
    RefuseUnlessRegularFile(st.st_mode);
  }
  // Writes to a regular file never block; later writes need no flag.
  ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
  return fd;
}

// The name of `host` in its folder.
std::string BaseOf(const std::string& host) {
  const size_t slash = host.find_last_of('/');
  return slash == std::string::npos ? host : host.substr(slash + 1);
}

}  // namespace

std::unique_ptr<TextWriter> WriteHostFile(const std::string& host, int flags) {
  const PathAt at(host);
  return std::make_unique<PosixTextWriter>(OpenForWriting(at.dir(), at.name(), host, flags));
}

std::unique_ptr<TextWriter> WriteFileIn(int dir_fd, const std::string& host, int flags) {
  return std::make_unique<PosixTextWriter>(
      OpenForWriting(dir_fd, BaseOf(host).c_str(), host, flags));
}

namespace {

// The folder of the host file `host`, opened to work in. Throws IoError (3
// when it does not exist).
int OpenFolderOf(const std::string& host) {
  const std::string folder = HostFolder(host);  // `at` points into it
  const PathAt at(folder);
  const int dir_fd =
      at.dir() == -1 ? -1 : ::openat(at.dir(), at.name(), O_PATH | O_DIRECTORY | O_CLOEXEC);
  if (dir_fd < 0) {
    const int err = errno;
    throw err == ENOENT ? IoError(3) : IoError::FromErrno(err);
  }
  return dir_fd;
}

// CheckTarget of `host` in `dir_fd`, which is closed when it throws.
std::optional<struct stat> CheckTargetOf(int dir_fd, const std::string& host) {
  try {
    const std::string base = BaseOf(host);
    if (base.empty()) throw NotRegularFileError(S_IFDIR);
    return CheckTarget(dir_fd, base.c_str());
  } catch (...) {
    ::close(dir_fd);
    throw;
  }
}

}  // namespace

std::unique_ptr<TextWriter> ReplaceHostFile(const std::string& host, Replacing how) {
  return ReplaceFileIn(OpenFolderOf(host), host, how);
}

void CheckReplaceable(const std::string& host) { CheckReplaceableIn(OpenFolderOf(host), host); }

void CheckReplaceableIn(int dir_fd, const std::string& host) {
  CheckTargetOf(dir_fd, host);
  ::close(dir_fd);
}

std::unique_ptr<TextWriter> ReplaceFileIn(int dir_fd, const std::string& host, Replacing how) {
  std::string base = BaseOf(host);
  const std::optional<struct stat> old = CheckTargetOf(dir_fd, host);
  // The writer holds the directory from here on, and closes it on a failure.
  return std::make_unique<ReplacingTextWriter>(dir_fd, std::move(base), host, old, how);
}

void ReplaceWith(TextWriter& writer, std::string_view bytes) {
  static_cast<ReplacingTextWriter&>(writer).WriteBytes(bytes);
  writer.Close();
}

}  // namespace catalix
