#include "platform/posix_file_system.h"

#include <dirent.h>
#include <fcntl.h>
#include <limits.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "platform/errors.h"
#include "platform/host_files.h"
#include "platform/host_name.h"
#include "platform/list_writer.h"
#include "platform/listing_rules.h"
#include "platform/read_check.h"
#include "platform/shown_order.h"
#include "text/ascii_case.h"
#include "text/byte_scan.h"
#include "text/name_order.h"

namespace catalix {

namespace {

// Opens the directory `host` (any length) for reading its entries.
int OpenDirectory(const std::string& host) {
  const PathAt at(host);
  if (at.dir() == -1) return -1;
  return ::openat(at.dir(), at.name(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
}

// The next entry of `handle`; nullptr at the end, and on a failure with
// errno set (0 at the end).
const dirent* ReadEntry(DIR* handle) {
  errno = 0;
  return ::readdir(handle);
}

// Whether a link (`link`, its own facts) may lead the run to the file
// `target`: only where one user owns both, or the run's user owns the link,
// as web servers follow a link only when its owner owns the target. Anyone
// else's link to a file that is not theirs would let them read it through
// the run.
bool LinkMayLead(const struct stat& link, const struct stat& target) {
  static const uid_t kUser = ::geteuid();
  return link.st_uid == target.st_uid || link.st_uid == kUser;
}

// The kind of a directory entry: 'f' a regular file (links followed), 'd' a
// directory, 'l' a link to a directory, 'r' a link to a file that
// LinkMayLead refuses, 0 anything else or gone. The walk never leaves the
// real tree it lists by a link, nor meets a folder twice through one: it
// names a link to a directory and passes it over.
char EntryKind(int dir_fd, const dirent* entry) {
  if (entry->d_type == DT_REG) return 'f';
  if (entry->d_type == DT_DIR) return 'd';
  if (entry->d_type != DT_LNK && entry->d_type != DT_UNKNOWN) return 0;
  struct stat link;
  if (::fstatat(dir_fd, entry->d_name, &link, AT_SYMLINK_NOFOLLOW) != 0) return 0;
  if (S_ISREG(link.st_mode)) return 'f';
  if (S_ISDIR(link.st_mode)) return 'd';
  if (!S_ISLNK(link.st_mode)) return 0;
  struct stat st;
  if (::fstatat(dir_fd, entry->d_name, &st, 0) != 0) return 0;
  if (S_ISDIR(st.st_mode)) return 'l';
  if (!S_ISREG(st.st_mode)) return 0;
  return LinkMayLead(link, st) ? 'f' : 'r';
}

// Opens `path` (relative to `dir_fd`) for reading without blocking on a FIFO
// or a device and without making a terminal the controlling one. Returns the
// descriptor and the size, -1 with errno set when the open fails, -2 with
// `mode` set when what was opened is not a regular file (then closed).
// A link is followed only where LinkMayLead lets it (else -2 with `mode`
// S_IFLNK): its owner is taken before and after the open, so that a link
// put in its place meanwhile is refused too.
int OpenRegular(int dir_fd, const char* path, int64_t& size, unsigned& mode) {
  constexpr int kFlags = O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC;
  int fd = ::openat(dir_fd, path, kFlags | O_NOFOLLOW);
  struct stat link {};
  const bool through_link = fd < 0 && errno == ELOOP;
  if (through_link) {
    if (::fstatat(dir_fd, path, &link, AT_SYMLINK_NOFOLLOW) != 0) return -1;
    fd = ::openat(dir_fd, path, kFlags);
  }
  if (fd < 0) return -1;
  struct stat st, after;
  if (::fstat(fd, &st) != 0) {
    const int err = errno;
    ::close(fd);
    errno = err;
    return -1;
  }
  if (through_link &&
      (!LinkMayLead(link, st) || ::fstatat(dir_fd, path, &after, AT_SYMLINK_NOFOLLOW) != 0 ||
       after.st_ino != link.st_ino || after.st_dev != link.st_dev)) {
    ::close(fd);
    mode = S_IFLNK;
    return -2;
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
// the bytes it asks for. Each read of the system asks for kReadRequestBytes at
// most and polls the thread's read check first, so that a stop waits for one
// request at most, however slowly a failing disk or a far share serves them.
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
        std::min<int64_t>({static_cast<int64_t>(count), size_ - position_, kReadRequestBytes}));
    PollReadCheck();
    const ssize_t n = ReadAt(fd_, static_cast<char*>(buffer), count, position_);
    if (n < 0) ThrowErrno(errno);
    position_ += n;
    return static_cast<size_t>(n);
  }

 private:
  int fd_;
  int64_t size_;
  int64_t position_ = 0;
};

// Closes a descriptor when it goes.
struct ClosedAtEnd {
  int fd;
  ~ClosedAtEnd() {
    if (fd >= 0) ::close(fd);
  }
};

// The name of `host` in its folder.
const char* BaseName(const std::string& host) {
  const size_t slash = host.find_last_of('/');
  return host.c_str() + (slash == std::string::npos ? 0 : slash + 1);
}

}  // namespace

PosixFileSystem::PosixFileSystem(DriveMap drives, CodePage code_page)
    : drives_(std::move(drives)),
      code_page_(std::move(code_page)),
      walked_(std::make_shared<WalkedFolders>()) {}

PosixFileSystem::~PosixFileSystem() {
  ForgetListedDir();
  ForgetOpenedFolder();
}

PosixFileSystem::PosixFileSystem(PosixFileSystem&& other) noexcept
    : drives_(std::move(other.drives_)),
      code_page_(std::move(other.code_page_)),
      time_cache_(other.time_cache_),
      listed_(std::move(other.listed_)),
      opened_(std::move(other.opened_)),
      walked_(other.walked_) {
  other.listed_.fd = -1;
  other.listed_.stream = nullptr;
  other.opened_.fd = -1;
}

void PosixFileSystem::ForgetListedDir() {
  if (listed_.stream) ::closedir(listed_.stream);  // closes fd too
  listed_ = ListedDir{};
}

void PosixFileSystem::ForgetOpenedFolder() {
  if (opened_.fd >= 0) ::close(opened_.fd);
  opened_ = OpenedFolder{};
}

int PosixFileSystem::OpenedFolderOf(std::string_view dir) {
  if (opened_.fd >= 0 && dir == opened_.name) return opened_.fd;
  ForgetOpenedFolder();
  int fd = -1;
  try {
    fd = walked_->Open(HostPath(std::string(dir)), O_PATH);
  } catch (const IoError&) {
    return -1;
  }
  if (fd < 0) return -1;
  opened_.name.assign(dir);
  opened_.fd = fd;
  return fd;
}

int PosixFileSystem::FolderOfFile(const std::string& name, std::string& host_base) {
  const size_t slash = name.rfind('\\');
  if (slash == std::string::npos) return -1;
  return FolderOfFileIn(std::string_view(name).substr(0, slash),
                        std::string_view(name).substr(slash + 1), host_base);
}

int PosixFileSystem::FolderOfFileIn(std::string_view dir, std::string_view base,
                                    std::string& host_base) {
  if (base.empty() || HoldsAny<'\\', '/'>(base)) return -1;
  const int fd = listed_.fd >= 0 && dir == listed_.name ? listed_.fd : OpenedFolderOf(dir);
  if (fd < 0) return -1;
  if (HoldsHostName(base))
    host_base = EngineTextToUtf8(code_page_, base);
  else if (code_page_.ascii_compatible() && IsAsciiText(base))
    host_base.assign(base);
  else
    code_page_.ToUtf8(base, host_base);
  return fd;
}

std::unique_ptr<PosixFileSystem> PosixFileSystem::ForAnotherThread() const {
  auto other = std::make_unique<PosixFileSystem>(drives_, CodePage(code_page_.name()));
  other->walked_ = walked_;
  return other;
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
  ForgetOpenedFolder();
  refused_links_.clear();
  const std::string host = HostPath(dir);
  int fd = walked_->Open(host, O_RDONLY);
  if (fd == -1) fd = OpenDirectory(host);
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
  // readdir gives nullptr at the end and on a failure, which only errno tells.
  while (const dirent* entry = ReadEntry(handle)) {
    if (!IsListedName(entry->d_name)) {
      // A copy a killed writer left: the writer of its list removes it.
      if (const std::string_view copied = CopiedFileName(entry->d_name); !copied.empty())
        walked_->SawCopy(host, copied, entry->d_name);
      continue;
    }
    const char kind = EntryKind(fd, entry);
    if (kind == 'd' || kind == 'l') {
      listed_.subdirs.emplace_back(entry->d_name, kind);
      continue;
    }
    if (kind == 'r') {
      std::string& name = refused_links_.emplace_back();
      const bool exact = EngineNameOfHost(code_page_, entry->d_name, name);
      if (!exact) code_page_.FromHostName(entry->d_name, shown);
      if (CountMaskMatches(exact ? name : shown, patterns) == 0) refused_links_.pop_back();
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
  // A folder whose entries cannot all be read is not listed as if it held
  // fewer: the walk names it.
  if (errno != 0) ThrowErrno(errno);
  items.resize(count);
  SortShown(
      &code_page_, items, marked, [](const std::string& item) -> auto& { return item; });
}

std::vector<std::string> PosixFileSystem::TakeRefusedLinks() { return std::move(refused_links_); }

std::vector<Subdir> PosixFileSystem::ListSubdirs(const std::string& dir) {
  std::vector<Subdir> subdirs;
  std::string host;
  try {
    host = HostPath(dir);
  } catch (const IoError&) {
    return subdirs;
  }
  bool marked = false;
  std::vector<WalkedFolders::Seen> seen;  // told to the walk once, at the end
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
    if (!link) seen.emplace_back(host + '/' + name, sub.id);
  };

  if (listed_.subdirs_kept && listed_.host == host) {
    for (const auto& entry : listed_.subdirs) add(listed_.fd, entry.first.c_str(), entry.second);
    listed_.subdirs.clear();
    listed_.subdirs_kept = false;
  } else {
    int fd = -1;
    try {
      fd = walked_->Open(host, O_RDONLY);
    } catch (const IoError&) {
      return subdirs;
    }
    if (fd == -1) fd = OpenDirectory(host);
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
  walked_->Saw(host, seen);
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

void PosixFileSystem::BeginWalk(const std::string& start) {
  std::string host;
  try {
    host = HostPath(start);
  } catch (const IoError&) {
  }
  ForgetOpenedFolder();
  walked_->Begin(host);
}

int PosixFileSystem::WalkedFolderOf(const std::string& host) const {
  return host.find('/') == std::string::npos ? -1 : walked_->Open(HostFolder(host), O_PATH);
}

std::string PosixFileSystem::DriveFolder(const std::string& drive) {
  if (drive.size() != 1) throw IoError(3);
  const std::string host = drives_.ToHost(drive + ':');
  std::string folder, name;
  for (size_t begin = 0; begin < host.size();) {
    const size_t end = std::min(host.find('/', begin), host.size());
    if (end > begin) {
      EngineNameOfHost(code_page_, std::string_view(host).substr(begin, end - begin), name);
      folder.append(1, '\\').append(name);
    }
    begin = end + 1;
  }
  return folder;
}

std::optional<FileFacts> PosixFileSystem::GetFacts(const std::string& name) {
  struct stat st;
  std::string& host = host_scratch_;
  const int dir_fd = FolderOfFile(name, host);
  if (dir_fd >= 0) {
    if (::fstatat(dir_fd, host.c_str(), &st, 0) != 0) return std::nullopt;
  } else {
    try {
      host = HostPath(name);
    } catch (const IoError&) {
      return std::nullopt;
    }
    if (host.empty()) return std::nullopt;
    int folder = -1;
    try {
      folder = WalkedFolderOf(host);
    } catch (const IoError&) {
      return std::nullopt;  // its folder is no longer the one walked
    }
    const ClosedAtEnd closed{folder};
    if ((folder >= 0 ? ::fstatat(folder, BaseName(host), &st, 0) : StatHost(host, st)) != 0)
      return std::nullopt;
  }
  return FactsOf(st);
}

std::optional<FileFacts> PosixFileSystem::GetFactsIn(const std::string& dir,
                                                     std::string_view base) {
  struct stat st;
  if (const int fd = FolderOfFileIn(dir, base, host_scratch_); fd >= 0)
    return ::fstatat(fd, host_scratch_.c_str(), &st, 0) == 0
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

// A file in a folder of the walk is written through that folder's
// descriptor, opened as the walk saw it; any other by its path.

std::unique_ptr<TextWriter> PosixFileSystem::CreateText(const std::string& name) {
  const std::string host = HostPath(name);
  const ClosedAtEnd folder{WalkedFolderOf(host)};
  if (folder.fd >= 0) return WriteFileIn(folder.fd, host, O_CREAT | O_TRUNC);
  return CreateHostText(host);
}

std::unique_ptr<TextWriter> PosixFileSystem::ReplaceText(const std::string& name,
                                                         ReplaceSync sync) {
  const std::string host = HostPath(name);
  Replacing how;
  how.sync = sync == ReplaceSync::kWait;
  how.keep_same = true;
  const int folder = WalkedFolderOf(host);
  if (folder < 0) return ReplaceHostText(host, how);
  how.stale_copies = [walked = walked_, host] { return walked->TakeCopiesOf(host); };
  return ReplaceFileIn(folder, host, std::move(how));
}

void PosixFileSystem::CheckReplaceable(const std::string& name) {
  const std::string host = HostPath(name);
  const int folder = WalkedFolderOf(host);
  folder >= 0 ? CheckReplaceableIn(folder, host) : catalix::CheckReplaceable(host);
}

void PosixFileSystem::ReplaceFile(const std::string& name, std::string_view bytes) {
  const std::string host = HostPath(name);
  Replacing how;
  how.sync = false;
  const int folder = WalkedFolderOf(host);
  ReplaceWith(*(folder >= 0 ? ReplaceFileIn(folder, host, how) : ReplaceHostFile(host, how)),
              bytes);
}

std::unique_ptr<ScratchFile> PosixFileSystem::MakeScratch(const std::string& list) {
  if (list.empty()) return TemporaryScratchFile();
  const std::string host = HostPath(list);
  const std::string folder = HostFolder(host);
  const ClosedAtEnd walked{WalkedFolderOf(host)};
  if (walked.fd >= 0) return ScratchFileIn(walked.fd, folder);
  const PathAt at(folder);
  const ClosedAtEnd opened{
      at.dir() == -1 ? -1 : ::openat(at.dir(), at.name(), O_PATH | O_DIRECTORY | O_CLOEXEC)};
  if (opened.fd < 0) throw HostPathError(errno, folder);
  return ScratchFileIn(opened.fd, folder);
}

void PosixFileSystem::MakeFolder(const std::string& name) {
  const std::string host = HostPath(name);
  const PathAt at(host);
  if (at.dir() == -1) ThrowErrno(errno);
  if (::mkdirat(at.dir(), at.name(), 0777) == 0) return;
  if (errno != EEXIST) ThrowErrno(errno);
  struct stat st;
  if (::fstatat(at.dir(), at.name(), &st, AT_SYMLINK_NOFOLLOW) != 0) ThrowErrno(errno);
  if (!S_ISDIR(st.st_mode)) throw NotRegularFileError(st.st_mode);
}

void PosixFileSystem::RemoveFile(const std::string& name) {
  const std::string host = HostPath(name);
  const PathAt at(host);
  if (at.dir() == -1) ThrowErrno(errno);
  if (::unlinkat(at.dir(), at.name(), 0) != 0 && errno != ENOENT) ThrowErrno(errno);
}

std::unique_ptr<TextWriter> PosixFileSystem::AppendText(const std::string& name) {
  const std::string host = HostPath(name);
  const ClosedAtEnd folder{WalkedFolderOf(host)};
  return folder.fd >= 0 ? WriteFileIn(folder.fd, host, O_APPEND) : WriteHostFile(host, O_APPEND);
}

std::unique_ptr<TextReader> PosixFileSystem::OpenText(const std::string& name) {
  const std::string host = HostPath(name);
  const ClosedAtEnd folder{WalkedFolderOf(host)};
  if (folder.fd < 0) return OpenHostText(host);
  int64_t size = 0;
  unsigned mode = 0;
  const int fd = OpenRegular(folder.fd, BaseName(host), size, mode);
  if (fd == -2) throw NotRegularFileError(mode);
  if (fd < 0) throw HostPathError(errno, host);
  return std::make_unique<TextReader>(std::make_unique<PosixFileStream>(fd, size));
}

std::unique_ptr<TextWriter> PosixFileSystem::CreateHostText(const std::string& host) {
  return WriteHostFile(host, O_CREAT | O_TRUNC);
}

std::unique_ptr<TextWriter> PosixFileSystem::ReplaceHostText(const std::string& host,
                                                             Replacing how) {
  return ReplaceHostFile(host, how);
}

std::unique_ptr<TextReader> PosixFileSystem::OpenHostText(const std::string& host) {
  int64_t size = 0;
  unsigned mode = 0;
  const PathAt at(host);
  const int fd = at.dir() == -1 ? -1 : OpenRegular(at.dir(), at.name(), size, mode);
  if (fd == -2) throw NotRegularFileError(mode);
  if (fd < 0) throw HostPathError(errno, host);
  return std::make_unique<TextReader>(std::make_unique<PosixFileStream>(fd, size));
}

PosixFileSystem::Unreachable PosixFileSystem::WhyUnreachable(const std::string& name,
                                                             bool is_dir) const {
  if (name.size() >= 2 && name[1] == ':') {
    const char letter = AsciiUpper(name[0]);
    if (!drives_.drives().count(letter))
      return {Unreachable::Cause::kNoDrive, std::string(1, letter)};
  }
  try {
    return WhyHostUnreachable(HostPath(name), is_dir);
  } catch (const IoError&) {
    return {};
  }
}

PosixFileSystem::Unreachable PosixFileSystem::WhyHostUnreachable(std::string host, bool is_dir) {
  if (!is_dir) {
    if (host.find('/') == std::string::npos) return {};
    host = HostFolder(host);
  }
  struct stat st;
  if (StatHost(host, st) == 0 && S_ISDIR(st.st_mode)) return {};
  // A name too long says so itself.
  if (errno == ENAMETOOLONG) return {};
  return {Unreachable::Cause::kNoFolder, std::move(host)};
}

std::unique_ptr<ByteStream> PosixFileSystem::OpenStream(const std::string& name) {
  std::string host;
  const int dir_fd = FolderOfFile(name, host);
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
  } else if (const ClosedAtEnd folder{WalkedFolderOf(host)}; folder.fd >= 0) {
    fd = OpenRegular(folder.fd, BaseName(host), size, mode);
  } else {
    const PathAt at(host);
    if (at.dir() != -1) fd = OpenRegular(at.dir(), at.name(), size, mode);
  }
  if (fd < 0) throw StreamOpenError(name, IoError::FromErrno(errno).what());
  return std::make_unique<PosixFileStream>(fd, size);
}

}  // namespace catalix
