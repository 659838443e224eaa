#include "platform/walked_folders.h"

#include <fcntl.h>
#include <limits.h>
#include <linux/openat2.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <cerrno>
#include <mutex>

#include "platform/errors.h"
#include "platform/folder_numbers.h"
#include "platform/host_files.h"

namespace catalix {

namespace {

// Opens `relative` below `dir_fd` one name at a time, following no link;
// for kernels without openat2 and paths longer than it takes.
int OpenEachName(int dir_fd, const std::string& relative, int flags) {
  int at = dir_fd;
  size_t begin = 0;
  for (;;) {
    const size_t slash = relative.find('/', begin);
    const bool last = slash == std::string::npos;
    const std::string name = relative.substr(begin, last ? std::string::npos : slash - begin);
    const int fd =
        ::openat(at, name.c_str(), (last ? flags : O_PATH) | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    const int err = errno;
    if (at != dir_fd) ::close(at);
    if (fd < 0 || last) {
      errno = err;
      return fd;
    }
    at = fd;
    begin = slash + 1;
  }
}

// Opens `relative` below `dir_fd`, following no link and never leaving it.
int OpenBeneath(int dir_fd, const std::string& relative, int flags) {
  if (relative.size() < PATH_MAX) {
    open_how how{};
    how.flags = static_cast<uint64_t>(flags | O_DIRECTORY | O_CLOEXEC);
    how.resolve = RESOLVE_BENEATH | RESOLVE_NO_SYMLINKS;
    long fd;
    do fd = ::syscall(SYS_openat2, dir_fd, relative.c_str(), &how, sizeof how);
    while (fd < 0 && (errno == EAGAIN || errno == EINTR));
    if (fd >= 0 || (errno != ENOSYS && errno != EPERM)) return static_cast<int>(fd);
  }
  return OpenEachName(dir_fd, relative, flags);
}

}  // namespace

std::string FolderKey(std::string host) {
  size_t out = 0;
  for (size_t i = 0; i < host.size(); ++i)
    if (host[i] != '/' || out == 0 || host[out - 1] != '/') host[out++] = host[i];
  host.resize(out);
  if (host.size() > 1 && host.back() == '/') host.pop_back();
  return host;
}

WalkedFolders::Start::~Start() {
  if (fd >= 0) ::close(fd);
}

WalkedFolders::~WalkedFolders() = default;

void WalkedFolders::Begin(const std::string& start) {
  auto begun = std::make_shared<Start>();
  begun->key = FolderKey(start);
  const PathAt at(begun->key);
  begun->fd = at.dir() == -1 ? -1 : ::openat(at.dir(), at.name(), O_PATH | O_DIRECTORY | O_CLOEXEC);
  if (begun->fd < 0) begun.reset();
  std::unique_lock lock(mutex_);
  seen_.clear();
  copies_.clear();
  numbers_name_folders_.clear();
  start_ = std::move(begun);
}

std::string WalkedFolders::Below(const std::string& key, const std::string& host) {
  if (host.size() <= key.size() || host.compare(0, key.size(), key) != 0) return {};
  if (key == "/") return host.substr(1);
  return host[key.size()] == '/' ? host.substr(key.size() + 1) : std::string();
}

void WalkedFolders::Saw(const std::string& parent, const std::vector<Seen>& seen) {
  if (seen.empty()) return;
  const std::string parent_key = FolderKey(parent);
  std::vector<std::string> keys;
  keys.reserve(seen.size());
  for (const Seen& folder : seen) keys.push_back(FolderKey(folder.first));
  std::unique_lock lock(mutex_);
  if (!start_ || (parent_key != start_->key && !seen_.count(parent_key))) return;
  for (size_t i = 0; i < seen.size(); ++i)
    seen_.insert_or_assign(std::move(keys[i]), seen[i].second);
}

int WalkedFolders::Open(const std::string& host, int flags) const {
  const std::string key = FolderKey(host);
  std::shared_ptr<const Start> start;
  DirId id;
  {
    std::shared_lock lock(mutex_);
    if (!start_) return -1;
    start = start_;
    if (key != start->key) {
      const auto seen = seen_.find(key);
      if (seen == seen_.end()) return -1;
      id = seen->second;
    }
  }
  if (key == start->key) {
    const int fd = ::openat(start->fd, ".", flags | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) ThrowErrno(errno);
    return fd;
  }
  const int fd = OpenBeneath(start->fd, Below(start->key, key), flags);
  if (fd < 0) {
    // A link (or what is no folder) where the walk saw the folder.
    if (errno == ELOOP || errno == ENOTDIR || errno == EXDEV) throw FolderChangedError();
    throw errno == ENOENT ? IoError(3) : IoError::FromErrno(errno);
  }
  if (!IsTheFolderSeen(fd, id)) {
    ::close(fd);
    throw FolderChangedError();
  }
  return fd;
}

// Whether the folder open at `fd` is the one the walk saw as `seen`.
//
// The open that reached it went from the start folder, stayed beneath it and
// followed no link, and it is a folder (O_DIRECTORY): so a link put at its
// name, or a path that leads out of the start folder, never gets here. What
// is left to catch is another folder put at the name: one moved there (a
// folder's owner can swap two folders of their own folder, even one they
// cannot read), or a file system mounted over it. The device catches the
// mount, the inode number the swap. Where the file system's inode numbers
// name no folder (InodeNumbersNameFolders), a new number proves no change
// (the file system renumbered it) and the same number no sameness, so only
// the device is compared there: what the walk reaches is still a real folder
// beneath the start, on the file system it walked, reached without a link.
bool WalkedFolders::IsTheFolderSeen(int fd, const DirId& seen) const {
  struct stat st;
  if (::fstat(fd, &st) != 0) return false;
  const DirId found{static_cast<uint64_t>(st.st_dev), static_cast<uint64_t>(st.st_ino)};
  if (found == seen) return true;
  return found.device == seen.device && !NumbersNameFolders(fd, found.device);
}

// Asked once a walk for each device (on FUSE it is a request to the server).
bool WalkedFolders::NumbersNameFolders(int fd, uint64_t device) const {
  {
    std::shared_lock lock(mutex_);
    if (const auto known = numbers_name_folders_.find(device); known != numbers_name_folders_.end())
      return known->second;
  }
  const bool named = InodeNumbersNameFolders(fd);
  std::unique_lock lock(mutex_);
  numbers_name_folders_.emplace(device, named);
  return named;
}

void WalkedFolders::SawCopy(const std::string& folder, std::string_view copied, std::string name) {
  std::string file = FolderKey(folder);
  if (file != "/") file += '/';
  file.append(copied);
  std::unique_lock lock(mutex_);
  if (start_) copies_[std::move(file)].push_back(std::move(name));
}

std::vector<std::string> WalkedFolders::TakeCopiesOf(const std::string& host) {
  const std::string file = FolderKey(host);
  std::unique_lock lock(mutex_);
  const auto found = copies_.find(file);
  if (found == copies_.end()) return {};
  std::vector<std::string> copies = std::move(found->second);
  copies_.erase(found);
  return copies;
}

}  // namespace catalix
