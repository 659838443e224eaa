// ThreadClock: how the thread that made it spends its time, so that a pool
// can tell work that waits for the system (a share's round trips, a cold
// disk) from work that waits for a core (more threads than cores).
#pragma once

#include <cstdint>

namespace catalix {

struct ThreadTimes {
  int64_t wall_ns = 0;    // a steady clock
  int64_t cpu_ns = 0;     // on a core, in the program and in the kernel
  int64_t queued_ns = 0;  // ready to run, waiting for a core (0 where the kernel does not say)

  // The time between `start` and this reading spent neither on a core nor
  // waiting for one: blocked in the kernel.
  int64_t BlockedSince(const ThreadTimes& start) const {
    return (wall_ns - start.wall_ns) - (cpu_ns - start.cpu_ns) - (queued_ns - start.queued_ns);
  }
};

// Read on the thread that made it; it keeps the kernel's statistics of that
// thread open, so that a reading costs one read.
class ThreadClock {
 public:
  ThreadClock();
  ~ThreadClock();
  ThreadClock(const ThreadClock&) = delete;
  ThreadClock& operator=(const ThreadClock&) = delete;

  ThreadTimes Now() const;

 private:
  int stats_ = -1;  // the thread's scheduler statistics
};

}  // namespace catalix
