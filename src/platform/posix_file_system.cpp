#include "platform/posix_file_system.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "platform/errors.h"
#include "platform/listing_rules.h"
#include "text/ascii_case.h"
#include "text/byte_scan.h"
#include "text/name_order.h"

namespace catalix {

namespace {

// The I/O error of a failed open or stat of `host`: a missing file is 2, a
// missing directory on the way to it is 3.
IoError PathError(int err, const std::string& host) {
  if (err != ENOENT) return IoError::FromErrno(err);
  const size_t slash = host.find_last_of('/');
  if (slash == std::string::npos) return IoError(2);
  struct stat st;
  const std::string parent = slash == 0 ? "/" : host.substr(0, slash);
  return IoError((::stat(parent.c_str(), &st) == 0 && S_ISDIR(st.st_mode)) ? 2 : 3);
}

class DirHandle {
 public:
  explicit DirHandle(const std::string& host) : dir_(::opendir(host.c_str())) {}
  ~DirHandle() {
    if (dir_) ::closedir(dir_);
  }
  DirHandle(const DirHandle&) = delete;
  DirHandle& operator=(const DirHandle&) = delete;
  DIR* get() const { return dir_; }

 private:
  DIR* dir_;
};

// The kind of a directory entry after following links: 'f' regular file,
// 'd' directory, 0 anything else (or gone).
char EntryKind(DIR* dir, const dirent* entry) {
  if (entry->d_type == DT_REG) return 'f';
  if (entry->d_type != DT_DIR && entry->d_type != DT_LNK && entry->d_type != DT_UNKNOWN) return 0;
  if (entry->d_type == DT_DIR) return 'd';
  struct stat st;
  if (::fstatat(::dirfd(dir), entry->d_name, &st, 0) != 0) return 0;
  if (S_ISREG(st.st_mode)) return 'f';
  if (S_ISDIR(st.st_mode)) return 'd';
  return 0;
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
    buffer_.append("\r\n", 2);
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

// Writes a hidden copy beside the target and renames it over the target on
// Close(); removes the copy when anything fails or Close() never comes.
class ReplacingTextWriter : public TextWriter {
 public:
  ReplacingTextWriter(std::unique_ptr<TextWriter> copy, std::string copy_path, std::string target)
      : copy_(std::move(copy)), copy_path_(std::move(copy_path)), target_(std::move(target)) {}
  ~ReplacingTextWriter() override {
    if (!copy_) return;
    copy_.reset();
    ::unlink(copy_path_.c_str());
  }

  void WriteLine(std::string_view line) override { copy_->WriteLine(line); }
  void Flush() override { copy_->Flush(); }
  void Close() override {
    if (!copy_) return;
    try {
      copy_->Close();
      if (::rename(copy_path_.c_str(), target_.c_str()) != 0) ThrowErrno(errno);
    } catch (...) {
      copy_.reset();
      ::unlink(copy_path_.c_str());
      throw;
    }
    copy_.reset();
  }

 private:
  std::unique_ptr<TextWriter> copy_;
  std::string copy_path_;
  std::string target_;
};

// A stream over an open file; its size is taken when it is opened. Reads go
// straight to the file, so a reader touches exactly the bytes it asks for.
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
    for (;;) {
      const ssize_t n = ::pread(fd_, buffer, count, position_);
      if (n >= 0) {
        position_ += n;
        return static_cast<size_t>(n);
      }
      if (errno != EINTR) ThrowErrno(errno);
    }
  }

 private:
  int fd_;
  int64_t size_;
  int64_t position_ = 0;
};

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
  if (code_page_.ascii_compatible() && IsAsciiText(base))
    host_base.assign(base);
  else
    code_page_.ToUtf8(base, host_base);
  return listed_.fd;
}

std::unique_ptr<FileSystem> PosixFileSystem::NewReader() const {
  return std::make_unique<PosixFileSystem>(drives_, CodePage(code_page_.name()));
}

PosixFileSystem PosixFileSystem::FromEnvironment() {
  return PosixFileSystem(DriveMap::FromEnvironment(), CodePage::FromEnvironment());
}

std::string PosixFileSystem::HostPath(const std::string& name) const {
  return drives_.ToHost(code_page_.ToUtf8(name));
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
  const int fd = ::open(host.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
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

  // The strings of `items` are filled in place; those left over at the end
  // are dropped.
  size_t count = 0;
  auto next_item = [&]() -> std::string& {
    if (count == items.size()) items.emplace_back();
    return items[count++];
  };
  while (const dirent* entry = ::readdir(handle)) {
    if (!IsListedName(entry->d_name)) continue;
    const char kind = EntryKind(handle, entry);
    if (kind == 'd') {
      listed_.subdirs.emplace_back(entry->d_name, entry->d_type);
      continue;
    }
    if (kind != 'f') continue;
    std::string& name = next_item();
    code_page_.FromUtf8(entry->d_name, name);
    // One item per matching pattern.
    size_t matches = CountMaskMatches(name, patterns);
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
  SortByName(items, [](const std::string& item) -> const std::string& { return item; });
}

std::vector<Subdir> PosixFileSystem::ListSubdirs(const std::string& dir) {
  std::vector<Subdir> subdirs;
  std::string host;
  try {
    host = HostPath(dir);
  } catch (const IoError&) {
    return subdirs;
  }
  auto add = [&](int dir_fd, const char* name) {
    struct stat st;
    if (::fstatat(dir_fd, name, &st, 0) != 0 || !S_ISDIR(st.st_mode)) return;
    subdirs.push_back({code_page_.FromUtf8(name),
                       DirId{static_cast<uint64_t>(st.st_dev), static_cast<uint64_t>(st.st_ino)}});
  };

  if (listed_.subdirs_kept && listed_.host == host) {
    for (const auto& entry : listed_.subdirs) add(listed_.fd, entry.first.c_str());
    listed_.subdirs.clear();
    listed_.subdirs_kept = false;
  } else {
    DirHandle handle(host);
    if (!handle.get()) return subdirs;
    while (const dirent* entry = ::readdir(handle.get())) {
      if (!IsListedName(entry->d_name)) continue;
      if (EntryKind(handle.get(), entry) == 'd') add(::dirfd(handle.get()), entry->d_name);
    }
  }
  SortByName(subdirs, [](const Subdir& sub) -> const std::string& { return sub.name; });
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
  if (::stat(host.c_str(), &st) != 0 || !S_ISDIR(st.st_mode)) return std::nullopt;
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
    if (host.empty() || ::stat(host.c_str(), &st) != 0) return std::nullopt;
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
  return facts;
}

std::unique_ptr<TextWriter> PosixFileSystem::CreateText(const std::string& name) {
  return CreateHostText(HostPath(name));
}

std::unique_ptr<TextWriter> PosixFileSystem::ReplaceText(const std::string& name) {
  return ReplaceHostText(HostPath(name));
}

std::unique_ptr<TextWriter> PosixFileSystem::AppendText(const std::string& name) {
  const std::string host = HostPath(name);
  const int fd = ::open(host.c_str(), O_WRONLY | O_APPEND | O_CLOEXEC);
  if (fd < 0) throw PathError(errno, host);
  return std::make_unique<PosixTextWriter>(fd);
}

std::unique_ptr<TextReader> PosixFileSystem::OpenText(const std::string& name) {
  return OpenHostText(HostPath(name));
}

std::unique_ptr<TextWriter> PosixFileSystem::CreateHostText(const std::string& host) {
  const int fd = ::open(host.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
  if (fd < 0) throw PathError(errno, host);
  return std::make_unique<PosixTextWriter>(fd);
}

std::unique_ptr<TextWriter> PosixFileSystem::ReplaceHostText(const std::string& host) {
  struct stat st;
  const bool exists = ::lstat(host.c_str(), &st) == 0;
  // A link or anything but a plain file is written in place, so that the
  // link and what it points to stay what they are.
  if (exists && !S_ISREG(st.st_mode)) return CreateHostText(host);

  const size_t slash = host.find_last_of('/');
  const std::string dir = slash == std::string::npos ? "" : host.substr(0, slash + 1);
  const std::string base = slash == std::string::npos ? host : host.substr(slash + 1);
  std::string copy_path = dir + "." + base + ".XXXXXX";
  const int fd = ::mkostemp(copy_path.data(), O_CLOEXEC);
  if (fd < 0) throw PathError(errno, host);
  // The copy takes the rights the file has (or would get when created).
  mode_t mode = st.st_mode & 07777;
  if (!exists) {
    const mode_t mask = ::umask(0);
    ::umask(mask);
    mode = 0666 & ~mask;
  }
  ::fchmod(fd, mode);
  return std::make_unique<ReplacingTextWriter>(std::make_unique<PosixTextWriter>(fd),
                                               std::move(copy_path), host);
}

std::unique_ptr<TextReader> PosixFileSystem::OpenHostText(const std::string& host) {
  const int fd = ::open(host.c_str(), O_RDONLY | O_CLOEXEC);
  struct stat st;
  if (fd < 0 || ::fstat(fd, &st) != 0) {
    const int err = errno;
    if (fd >= 0) ::close(fd);
    throw PathError(err, host);
  }
  return std::make_unique<TextReader>(std::make_unique<PosixFileStream>(fd, st.st_size));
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
  if (::stat(host.c_str(), &st) == 0 && S_ISDIR(st.st_mode)) return {};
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
  const int fd = dir_fd >= 0 ? ::openat(dir_fd, host.c_str(), O_RDONLY | O_CLOEXEC)
                             : ::open(host.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) throw StreamOpenError(name);
  struct stat st;
  if (::fstat(fd, &st) != 0 || S_ISDIR(st.st_mode)) {
    ::close(fd);
    throw StreamOpenError(name);
  }
  return std::make_unique<PosixFileStream>(fd, st.st_size);
}

}  // namespace catalix
