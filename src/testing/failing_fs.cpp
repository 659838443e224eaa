// failing_fs: a FUSE view of a folder, read and written through, that fails
// with EIO where a failing disk would: reading the data of one file, listing
// one folder, and looking at one entry (its stat); and one file whose every
// read waits a while first, as on a disk that retries or a far share; and,
// with renumber_dirs, folders that get a new inode number on every lookup and
// stat, as on a FUSE file system that numbers its inodes itself and forgets
// them (sshfs with its caches off). The end-to-end and window tests mount it
// to see real runs meet real I/O errors, slow reads and unstable numbers.
//
//   failing_fs SOURCE MOUNTPOINT -f -o eio_read=/a.txt,eio_list=/sub,eio_stat=/b.txt
//   failing_fs SOURCE MOUNTPOINT -f -o slow_read=/c.mp3,read_delay_ms=200
//   failing_fs SOURCE MOUNTPOINT -f -o renumber_dirs
//
// The paths are those below the mount point, with a leading "/". The kernel's
// attribute and entry caches are off, so every look reaches the faults.
#define FUSE_USE_VERSION 31

#include <dirent.h>
#include <fcntl.h>
#include <fuse.h>
#include <limits.h>
#include <stdio.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstddef>
#include <cstring>
#include <string>
#include <thread>

namespace {

struct Options {
  char* source = nullptr;
  char* eio_read = nullptr;   // the file whose reads fail
  char* eio_list = nullptr;   // the folder whose listing fails
  char* eio_stat = nullptr;   // the entry whose stat fails
  char* slow_read = nullptr;  // the file whose reads each wait `read_delay_ms`
  unsigned read_delay_ms = 200;
  int renumber_dirs = 0;  // every look at a folder gives it a new inode number
};
Options options;

const fuse_opt kOptionTable[] = {{"eio_read=%s", offsetof(Options, eio_read), 0},
                                {"eio_list=%s", offsetof(Options, eio_list), 0},
                                {"eio_stat=%s", offsetof(Options, eio_stat), 0},
                                {"slow_read=%s", offsetof(Options, slow_read), 0},
                                {"read_delay_ms=%u", offsetof(Options, read_delay_ms), 0},
                                {"renumber_dirs", offsetof(Options, renumber_dirs), 1},
                                FUSE_OPT_END};

bool Is(const char* fault, const char* path) { return fault && std::strcmp(fault, path) == 0; }

std::string Real(const char* path) { return std::string(options.source) + path; }

int Result(int r) { return r == -1 ? -errno : 0; }

void* Init(fuse_conn_info*, fuse_config* cfg) {
  cfg->use_ino = 1;
  cfg->attr_timeout = 0;
  cfg->entry_timeout = 0;
  cfg->negative_timeout = 0;
  return nullptr;
}

// A folder's next made-up number: far above the source's own, never given twice.
std::atomic<ino_t> next_dir_number{ino_t{1} << 40};

int GetAttr(const char* path, struct stat* st, fuse_file_info* fi) {
  if (Is(options.eio_stat, path)) return -EIO;
  const int r =
      fi ? Result(::fstat(static_cast<int>(fi->fh), st)) : Result(::lstat(Real(path).c_str(), st));
  if (r == 0 && options.renumber_dirs && S_ISDIR(st->st_mode)) st->st_ino = next_dir_number++;
  return r;
}

int ReadLink(const char* path, char* buf, size_t size) {
  const ssize_t n = ::readlink(Real(path).c_str(), buf, size - 1);
  if (n == -1) return -errno;
  buf[n] = '\0';
  return 0;
}

int OpenDir(const char* path, fuse_file_info* fi) {
  DIR* dir = ::opendir(Real(path).c_str());
  if (!dir) return -errno;
  fi->fh = reinterpret_cast<uintptr_t>(dir);
  return 0;
}

int ReadDir(const char* path, void* buf, fuse_fill_dir_t fill, off_t, fuse_file_info* fi,
            fuse_readdir_flags) {
  if (Is(options.eio_list, path)) return -EIO;
  DIR* dir = reinterpret_cast<DIR*>(fi->fh);
  ::rewinddir(dir);
  for (dirent* e; (e = ::readdir(dir));) {
    struct stat st {};
    st.st_ino = e->d_ino;
    st.st_mode = DTTOIF(e->d_type);
    if (fill(buf, e->d_name, &st, 0, static_cast<fuse_fill_dir_flags>(0))) break;
  }
  return 0;
}

int ReleaseDir(const char*, fuse_file_info* fi) {
  ::closedir(reinterpret_cast<DIR*>(fi->fh));
  return 0;
}

int Open(const char* path, fuse_file_info* fi) {
  const int fd = ::open(Real(path).c_str(), fi->flags & ~O_NOFOLLOW);
  if (fd == -1) return -errno;
  fi->fh = static_cast<uint64_t>(fd);
  return 0;
}

int Create(const char* path, mode_t mode, fuse_file_info* fi) {
  const int fd = ::open(Real(path).c_str(), fi->flags | O_CREAT, mode);
  if (fd == -1) return -errno;
  fi->fh = static_cast<uint64_t>(fd);
  return 0;
}

int Read(const char* path, char* buf, size_t size, off_t off, fuse_file_info* fi) {
  if (Is(options.eio_read, path)) return -EIO;
  if (Is(options.slow_read, path))
    std::this_thread::sleep_for(std::chrono::milliseconds(options.read_delay_ms));
  const ssize_t n = ::pread(static_cast<int>(fi->fh), buf, size, off);
  return n == -1 ? -errno : static_cast<int>(n);
}

int Write(const char*, const char* buf, size_t size, off_t off, fuse_file_info* fi) {
  const ssize_t n = ::pwrite(static_cast<int>(fi->fh), buf, size, off);
  return n == -1 ? -errno : static_cast<int>(n);
}

int Release(const char*, fuse_file_info* fi) {
  ::close(static_cast<int>(fi->fh));
  return 0;
}

int Fsync(const char*, int data_only, fuse_file_info* fi) {
  const int fd = static_cast<int>(fi->fh);
  return Result(data_only ? ::fdatasync(fd) : ::fsync(fd));
}

int Rename(const char* from, const char* to, unsigned int flags) {
  if (flags) return -EINVAL;
  return Result(::rename(Real(from).c_str(), Real(to).c_str()));
}

int Link(const char* from, const char* to) {
  return Result(::link(Real(from).c_str(), Real(to).c_str()));
}

int Unlink(const char* path) { return Result(::unlink(Real(path).c_str())); }
int MakeDir(const char* path, mode_t mode) { return Result(::mkdir(Real(path).c_str(), mode)); }
int RemoveDir(const char* path) { return Result(::rmdir(Real(path).c_str())); }

int Chmod(const char* path, mode_t mode, fuse_file_info* fi) {
  if (fi) return Result(::fchmod(static_cast<int>(fi->fh), mode));
  return Result(::chmod(Real(path).c_str(), mode));
}

int Chown(const char* path, uid_t uid, gid_t gid, fuse_file_info* fi) {
  if (fi) return Result(::fchown(static_cast<int>(fi->fh), uid, gid));
  return Result(::lchown(Real(path).c_str(), uid, gid));
}

int Truncate(const char* path, off_t size, fuse_file_info* fi) {
  if (fi) return Result(::ftruncate(static_cast<int>(fi->fh), size));
  return Result(::truncate(Real(path).c_str(), size));
}

int Utimens(const char* path, const timespec tv[2], fuse_file_info* fi) {
  if (fi) return Result(::futimens(static_cast<int>(fi->fh), tv));
  return Result(::utimensat(AT_FDCWD, Real(path).c_str(), tv, AT_SYMLINK_NOFOLLOW));
}

int StatFs(const char* path, struct statvfs* st) {
  return Result(::statvfs(Real(path).c_str(), st));
}

fuse_operations Operations() {
  fuse_operations ops{};
  ops.init = Init;
  ops.getattr = GetAttr;
  ops.readlink = ReadLink;
  ops.opendir = OpenDir;
  ops.readdir = ReadDir;
  ops.releasedir = ReleaseDir;
  ops.open = Open;
  ops.create = Create;
  ops.read = Read;
  ops.write = Write;
  ops.release = Release;
  ops.fsync = Fsync;
  ops.rename = Rename;
  ops.link = Link;
  ops.unlink = Unlink;
  ops.mkdir = MakeDir;
  ops.rmdir = RemoveDir;
  ops.chmod = Chmod;
  ops.chown = Chown;
  ops.truncate = Truncate;
  ops.utimens = Utimens;
  ops.statfs = StatFs;
  return ops;
}

}  // namespace

int main(int argc, char* argv[]) {
  if (argc < 3) {
    std::fprintf(stderr,
                 "usage: %s SOURCE MOUNTPOINT [-f] [-o eio_read=P,eio_list=P,eio_stat=P,"
                 "slow_read=P,read_delay_ms=N,renumber_dirs]\n",
                 argv[0]);
    return 64;
  }
  options.source = ::realpath(argv[1], nullptr);
  if (!options.source) {
    std::perror(argv[1]);
    return 1;
  }
  // SOURCE is ours; FUSE parses the rest.
  for (int i = 1; i < argc - 1; ++i) argv[i] = argv[i + 1];
  --argc;
  fuse_args args = FUSE_ARGS_INIT(argc, argv);
  if (fuse_opt_parse(&args, &options, kOptionTable, nullptr) == -1) return 1;
  fuse_opt_add_arg(&args, "-odefault_permissions");
  const fuse_operations ops = Operations();
  return fuse_main(args.argc, args.argv, &ops, nullptr);
}
