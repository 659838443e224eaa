#include "media/taglib_stream.h"

#include <algorithm>
#include <utility>

namespace catalix {

TagLibStream::TagLibStream(ByteStream& stream, std::string name)
    : probe_(stream, kBlockLimit), name_(std::move(name)) {
  try {
    size_ = probe_.Size();
  } catch (...) {
    failure_ = std::current_exception();
  }
}

bool TagLibStream::LoadChunk(int64_t position) {
  if (failure_) return false;
  if (chunk_start_ >= 0 && position >= chunk_start_ &&
      position < chunk_start_ + static_cast<int64_t>(chunk_size_))
    return true;
  const bool tail = size_ > kChunk && position >= size_ - kTail;
  const int64_t start = tail ? size_ - kTail : position - position % kChunk;
  if (start == chunk_start_) return true;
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
  TagLib::ByteVector block;
  block_read_ = length > static_cast<unsigned long>(kChunk);
  while (length > 0 && position_ < size_) {
    if (!LoadChunk(position_)) break;
    const auto at = static_cast<size_t>(position_ - chunk_start_);
    if (at >= chunk_size_) break;
    const size_t n = std::min<size_t>(length, chunk_size_ - at);
    const TagLib::ByteVector piece(chunk_.data() + at, static_cast<unsigned int>(n));
    if (block.isEmpty())
      block = piece;  // most reads lie within one chunk: no second copy
    else
      block.append(piece);
    position_ += static_cast<int64_t>(n);
    length -= n;
  }
  return block;
}

void TagLibStream::seek(long offset, Position p) {
  int64_t base = 0;
  if (p == Current) base = position_;
  if (p == End) base = size_;
  position_ = std::max<int64_t>(0, base + offset);
}

void TagLibStream::RethrowFailure() const {
  if (failure_) std::rethrow_exception(failure_);
}

}  // namespace catalix
