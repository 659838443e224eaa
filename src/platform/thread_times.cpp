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

// The second field of the thread's scheduler statistics: the nanoseconds it
// waited on a run queue.
int64_t QueuedNanoseconds() {
  const int fd = ::open("/proc/thread-self/schedstat", O_RDONLY | O_CLOEXEC);
  if (fd < 0) return 0;
  char text[96];
  const ssize_t got = ::read(fd, text, sizeof text);
  ::close(fd);
  if (got <= 0) return 0;
  const char* end = text + got;
  const char* space = std::find(static_cast<const char*>(text), end, ' ');
  int64_t queued = 0;
  if (space != end) std::from_chars(space + 1, end, queued);
  return queued;
}

}  // namespace

ThreadTimes ThreadTimesNow() {
  ThreadTimes times;
  times.wall_ns = Nanoseconds(CLOCK_MONOTONIC);
  times.cpu_ns = Nanoseconds(CLOCK_THREAD_CPUTIME_ID);
  times.queued_ns = QueuedNanoseconds();
  return times;
}

}  // namespace catalix
