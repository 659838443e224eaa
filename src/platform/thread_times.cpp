/*
 * Reads a thread's wall and processor time from the system clocks and its queueing time from a
 * kernel statistics file.
 */
#include "platform/thread_times.h"

#include <fcntl.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <charconv>

namespace catalix {

namespace {

int64_t Nanoseconds(clockid_t clock) {
  timespec now{};
  ::clock_gettime(clock, &now);
  return static_cast<int64_t>(now.tv_sec) * 1000000000 + now.tv_nsec;
}

}  // namespace

// The path is resolved here, so the descriptor stays with the constructing thread. If opening
// fails, queued_ns stays 0.
ThreadClock::ThreadClock() : stats_(::open("/proc/thread-self/schedstat", O_RDONLY | O_CLOEXEC)) {}

ThreadClock::~ThreadClock() {
  if (stats_ >= 0) ::close(stats_);
}

ThreadTimes ThreadClock::Now() const {
  ThreadTimes times;
  times.wall_ns = Nanoseconds(CLOCK_MONOTONIC);
  times.cpu_ns = Nanoseconds(CLOCK_THREAD_CPUTIME_ID);
  // The second field of the statistics: the nanoseconds spent on a run queue.
  char text[96];
  // Reading at offset 0 gives fresh figures without a seek; from "500 70 3" the code below takes
  // 70.
  const ssize_t got = stats_ >= 0 ? ::pread(stats_, text, sizeof text, 0) : -1;
  if (got > 0) {
    const char* end = text + got;
    const char* space = std::find(static_cast<const char*>(text), end, ' ');
    if (space != end) std::from_chars(space + 1, end, times.queued_ns);
  }
  return times;
}

}  // namespace catalix
