/*
 * Cuts each request to what the byte limit and the next poll of the read check allow.
 */
#include "media/probe_stream.h"

#include <algorithm>

namespace catalix {

size_t ProbeStream::Read(void* buffer, size_t count) {
  if (count > 0 && left_ <= 0) {
    past_limit_ = true;
    return 0;
  }
  if (unpolled_ >= kReadCheckBytes) {
    unpolled_ = 0;
    if (check_ && *check_) (*check_)();
  }
  // A read may give less than asked before the end, so callers must loop.
  const size_t want = std::min(
      {count, static_cast<size_t>(left_), static_cast<size_t>(kReadCheckBytes - unpolled_)});
  const size_t n = stream_.Read(buffer, want);
  left_ -= static_cast<int64_t>(n);
  unpolled_ += static_cast<int64_t>(n);
  return n;
}

}  // namespace catalix
