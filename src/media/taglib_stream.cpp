#include "media/taglib_stream.h"

#include <algorithm>
#include <utility>

namespace catalix {

TagLibStream::TagLibStream(ByteStream& stream, std::string name)
    : stream_(stream), name_(std::move(name)) {
  try {
    size_ = stream_.Size();
  } catch (...) {
    failure_ = std::current_exception();
  }
}

bool TagLibStream::LoadChunk(int64_t position) {
  if (failure_) return false;
  const int64_t start = position - position % kChunk;
  if (start == chunk_start_) return true;
  chunk_.resize(static_cast<size_t>(std::min(kChunk, size_ - start)));
  try {
    stream_.Seek(start);
    size_t done = 0;
    while (done < chunk_.size()) {
      const size_t n = stream_.Read(chunk_.data() + done, chunk_.size() - done);
      if (n == 0) break;  // the file shrank since it was opened
      done += n;
    }
    chunk_.resize(done);
  } catch (...) {
    failure_ = std::current_exception();
    chunk_start_ = -1;
    return false;
  }
  chunk_start_ = start;
  return true;
}

TagLib::ByteVector TagLibStream::readBlock(unsigned long length) {
  TagLib::ByteVector block;
  while (length > 0 && position_ < size_) {
    if (!LoadChunk(position_)) break;
    const auto at = static_cast<size_t>(position_ - chunk_start_);
    if (at >= chunk_.size()) break;
    const size_t n = std::min<size_t>(length, chunk_.size() - at);
    block.append(TagLib::ByteVector(chunk_.data() + at, static_cast<unsigned int>(n)));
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
