/*
 * Serves TagLib's seeks and reads from one cached chunk, loading another when the position leaves
 * it. readBlock decides whether loads count as search, and LoadChunk applies the limits and keeps
 * the first exception, after which no more data is given.
 */
#include "media/taglib_stream.h"

#include <algorithm>
#include <cstring>
#include <utility>

namespace catalix {

TagLibStream::TagLibStream(ByteStream& stream, std::string name)
    : probe_(stream, kBlockLimit, nullptr), name_(std::move(name)) {
  try {
    size_ = probe_.Size();
  } catch (...) {
    // The size stays 0, so TagLib sees an empty file until the caller rethrows.
    failure_ = std::current_exception();
  }
}

bool TagLibStream::LoadChunk(int64_t position) {
  if (failure_) return false;
  if (chunk_start_ >= 0 && position >= chunk_start_ &&
      position < chunk_start_ + static_cast<int64_t>(chunk_size_))
    return true;
  // The tail chunk is not aligned: in a file of 100,000 bytes, position 97,000 loads from 95,904,
  // not from 81,920.
  const bool tail = size_ > kChunk && position >= size_ - kTail;
  const int64_t start = tail ? size_ - kTail : position - position % kChunk;
  // The chunk is loaded but ends before the position, so reading it again is pointless; readBlock
  // stops on its own size test.
  if (start == chunk_start_) return true;
  // Tested before the load, so a search can pass the limit by less than one chunk.
  if (!block_read_ && search_bytes_ >= kProbeLimit) {
    past_search_limit_ = true;
    return false;
  }
  const auto want = static_cast<size_t>(std::min(tail ? kTail : kChunk, size_ - start));
  chunk_size_ = 0;
  try {
    probe_.Seek(start);
    while (chunk_size_ < want) {
      const size_t n = probe_.Read(chunk_.data() + chunk_size_, want - chunk_size_);
      if (n == 0) break;  // the file shrank since it was opened
      chunk_size_ += n;
    }
  } catch (...) {
    failure_ = std::current_exception();
    chunk_start_ = -1;
    return false;
  }
  chunk_start_ = start;
  if (!block_read_) search_bytes_ += static_cast<int64_t>(chunk_size_);
  return true;
}

TagLib::ByteVector TagLibStream::readBlock(unsigned long length) {
  block_read_ = length > static_cast<unsigned long>(kChunk);
  // Allocated once, at most what the file and the block limit can give.
  const int64_t most = std::min({static_cast<int64_t>(std::min<unsigned long>(length, kBlockLimit)),
                                 size_ - position_, kBlockLimit});
  if (most <= 0) return {};
  TagLib::ByteVector block(static_cast<unsigned int>(most), '\0');
  size_t done = 0;
  while (done < static_cast<size_t>(most)) {
    if (!LoadChunk(position_)) break;
    const auto at = static_cast<size_t>(position_ - chunk_start_);
    if (at >= chunk_size_) break;
    const size_t n = std::min(static_cast<size_t>(most) - done, chunk_size_ - at);
    std::memcpy(block.data() + done, chunk_.data() + at, n);
    done += n;
    position_ += static_cast<int64_t>(n);
  }
  // Cuts off the zeros the block was filled with, which TagLib would otherwise take for file data.
  if (done < static_cast<size_t>(most)) block.resize(static_cast<unsigned int>(done));
  return block;
}

void TagLibStream::seek(long offset, Position p) {
  int64_t base = 0;
  if (p == Current) base = position_;
  if (p == End) base = size_;
  // A target past the end is kept; readBlock then returns an empty block.
  position_ = std::max<int64_t>(0, base + offset);
}

void TagLibStream::RethrowFailure() const {
  if (failure_) std::rethrow_exception(failure_);
}

}  // namespace catalix
