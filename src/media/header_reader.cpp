/*
 * Copies small reads out of one buffered chunk, refilled when the position leaves it. A stream
 * exception is stored and never cleared, so AtEnd stays true and later reads give 0 bytes.
 */
#include "media/header_reader.h"

#include <algorithm>
#include <cstring>

namespace catalix {

HeaderReader::HeaderReader(ByteStream& stream) : stream_(stream, kProbeLimit, nullptr) {
  try {
    size_ = stream_.Size();
  } catch (...) {
    failure_ = std::current_exception();
  }
}

void HeaderReader::Seek(int64_t position) { position_ = std::clamp<int64_t>(position, 0, size_); }

size_t HeaderReader::Read(void* out, size_t count) {
  auto* to = static_cast<char*>(out);
  size_t done = 0;
  while (done < count && !AtEnd()) {
    // With start_ 0 and 4096 bytes buffered, position 4095 is served from memory and 4096 refills.
    if (position_ < start_ || position_ >= start_ + static_cast<int64_t>(buffered_))
      if (!Fill()) break;
    const auto at = static_cast<size_t>(position_ - start_);
    const size_t n = std::min(count - done, buffered_ - at);
    std::memcpy(to + done, buffer_.data() + at, n);
    done += n;
    position_ += static_cast<int64_t>(n);
  }
  return done;
}

void HeaderReader::Rethrow() const {
  if (failure_) std::rethrow_exception(failure_);
}

bool HeaderReader::Fill() {
  start_ = position_;
  const auto want = static_cast<size_t>(std::min(kChunk, size_ - position_));
  buffered_ = 0;
  try {
    stream_.Seek(start_);
    // One read may give less than asked, so go on until the chunk is full.
    while (buffered_ < want) {
      const size_t n = stream_.Read(buffer_.data() + buffered_, want - buffered_);
      if (n == 0) break;
      buffered_ += n;
    }
    if (buffered_ == 0) size_ = position_;  // the file shrank since it was opened
    return buffered_ > 0;
  } catch (...) {
    failure_ = std::current_exception();
    // Bytes read before the failure are dropped too.
    buffered_ = 0;
    return false;
  }
}

}  // namespace catalix
