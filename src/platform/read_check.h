// ReadCheck: how a run's cancel reaches the code that reads file contents. A
// run installs a check for its thread; long reads call PollReadCheck at least
// every MiB, and the check throws to stop them (the run's cancel, a time
// limit). Without a check installed polling does nothing.
#pragma once

#include <functional>

namespace catalix {

class ScopedReadCheck {
 public:
  // `check` is polled by the reads of this thread until the guard ends; the
  // check installed before comes back then.
  explicit ScopedReadCheck(std::function<void()> check);
  ~ScopedReadCheck();
  ScopedReadCheck(const ScopedReadCheck&) = delete;
  ScopedReadCheck& operator=(const ScopedReadCheck&) = delete;

 private:
  std::function<void()> check_;
  const std::function<void()>* previous_;
};

// Calls the check installed on this thread, if any (it may throw).
void PollReadCheck();

// The check installed on this thread, or null: a reader whose reads a
// library makes on threads of its own polls the check of the thread that
// asked for them through it (libvips reads a picture on its workers).
const std::function<void()>* CurrentReadCheck();

// How many bytes a reader may read between two polls.
inline constexpr long long kReadCheckBytes = 1024 * 1024;

// The most bytes a stream of a file asks the system for in one read, polling
// the check before each: the size of one request of FUSE and of the kernel's
// read-ahead window, so that a slow disk or share keeps a stop waiting for
// one request at most.
inline constexpr long long kReadRequestBytes = 128 * 1024;

}  // namespace catalix
