// A FileSystem double for tests of runs: it hands every call to a real one,
// but holds a chosen directory listing until the test opens the gate, so a
// cancel is certain to land in the middle of a run.
#pragma once

#include <condition_variable>
#include <mutex>

#include "platform/forwarding_file_system.h"

namespace catalix {

// A FileSystem that hands everything to `inner`, but whose `block_at`-th
// ListFiles waits until Open() (after telling WaitReached()).
class GatedFileSystem : public ForwardingFileSystem {
 public:
  GatedFileSystem(FileSystem& inner, int block_at)
      : ForwardingFileSystem(inner), block_at_(block_at) {}

  void WaitReached() {
    std::unique_lock lock(mutex_);
    cv_.wait(lock, [this] { return reached_; });
  }
  void Open() {
    std::lock_guard lock(mutex_);
    open_ = true;
    cv_.notify_all();
  }

  std::vector<std::string> ListFiles(const std::string& dir, const std::string& masks) override {
    Pass();
    return ForwardingFileSystem::ListFiles(dir, masks);
  }
  void ListFilesInto(const std::string& dir, const std::string& masks,
                     std::vector<std::string>& items) override {
    Pass();
    ForwardingFileSystem::ListFilesInto(dir, masks, items);
  }

 private:
  // Counts a listing; the `block_at_`-th waits at the gate.
  void Pass() {
    if (++calls_ != block_at_) return;
    std::unique_lock lock(mutex_);
    reached_ = true;
    cv_.notify_all();
    cv_.wait(lock, [this] { return open_; });
  }

  const int block_at_;
  int calls_ = 0;
  std::mutex mutex_;
  std::condition_variable cv_;
  bool reached_ = false;
  bool open_ = false;
};

// Opens the gate when it goes out of scope, so that a test that ends early
// never leaves a run held (a window waits for its run when it is destroyed).
// Declare it after the window, so it is destroyed first.
class GateOpener {
 public:
  explicit GateOpener(GatedFileSystem& gated) : gated_(gated) {}
  ~GateOpener() { gated_.Open(); }

 private:
  GatedFileSystem& gated_;
};

}  // namespace catalix
