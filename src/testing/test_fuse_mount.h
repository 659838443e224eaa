// TestFuseMount: the FUSE file system of the tests (testing/failing_fs.cpp)
// mounted over a folder for as long as the object lives, so that a test
// meets real I/O errors and slow reads. It needs /dev/fuse (root, or a
// container given the device); where that cannot be used, error() says why
// and the test fails with it.
#pragma once

#include <fcntl.h>
#include <signal.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <string>
#include <thread>

#include "testing/test_program_path.h"

namespace catalix {

// The FUSE server of the tests, built beside them.
inline std::string FailingFsPath() { return TestProgramPath("failing_fs"); }

class TestFuseMount {
 public:
  // Mounts the folder `source` at the empty folder `mount` through the
  // program `server` (failing_fs) with its `options` ("eio_read=/a.txt,...").
  // Waits up to five seconds for the mount.
  TestFuseMount(const std::string& server, const std::string& source, const std::string& mount,
                const std::string& options)
      : mount_(mount) {
    const int fuse = ::open("/dev/fuse", O_RDWR | O_CLOEXEC);
    if (fuse < 0) {
      error_ = std::string("this test mounts a FUSE file system and cannot open /dev/fuse: ") +
               std::strerror(errno) + " (run it as root, with the fuse module loaded)";
      return;
    }
    ::close(fuse);
    const std::string log = mount + ".log";
    server_ = ::fork();
    if (server_ == 0) {
      const int out = ::open(log.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
      ::dup2(out, STDOUT_FILENO);
      ::dup2(out, STDERR_FILENO);
      ::execl(server.c_str(), server.c_str(), source.c_str(), mount.c_str(), "-f", "-o",
              options.c_str(), static_cast<char*>(nullptr));
      std::_Exit(127);
    }
    for (int i = 0; i < 500 && !mounted(); ++i) {
      if (::waitpid(server_, nullptr, WNOHANG) == server_) {
        server_ = -1;
        break;
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    if (!mounted()) error_ = server + " did not mount " + mount + ": " + ReadLog(log);
  }

  // Unmounts (lazily where the mount is still busy; by the system call where
  // fusermount3 cannot) and waits for the server.
  ~TestFuseMount() {
    const std::string quoted = "'" + mount_ + "'";
    if (mounted() && std::system(("fusermount3 -u " + quoted + " 2>/dev/null").c_str()) != 0 &&
        std::system(("fusermount3 -uz " + quoted).c_str()) != 0)
      ::umount2(mount_.c_str(), MNT_DETACH);
    if (server_ <= 0) return;
    for (int i = 0; i < 500; ++i) {
      if (::waitpid(server_, nullptr, WNOHANG) == server_) return;
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    ::kill(server_, SIGKILL);
    ::waitpid(server_, nullptr, 0);
  }
  TestFuseMount(const TestFuseMount&) = delete;
  TestFuseMount& operator=(const TestFuseMount&) = delete;

  // Whether the file system is mounted: the mount point is on a device of
  // its own.
  bool mounted() const {
    struct stat mount {
    }, parent{};
    return ::stat(mount_.c_str(), &mount) == 0 && ::stat((mount_ + "/..").c_str(), &parent) == 0 &&
           mount.st_dev != parent.st_dev;
  }
  // Why it is not mounted; empty when it is.
  const std::string& error() const { return error_; }

 private:
  static std::string ReadLog(const std::string& path) {
    std::string text;
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    char buffer[4096];
    for (ssize_t n; fd >= 0 && (n = ::read(fd, buffer, sizeof buffer)) > 0;) text.append(buffer, n);
    if (fd >= 0) ::close(fd);
    return text;
  }

  std::string mount_;
  std::string error_;
  pid_t server_ = -1;
};

}  // namespace catalix
