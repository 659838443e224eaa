/*
 * Serves reads of a file from a head and tail held in memory, and from the file itself for the
 * rest. FileContent::Read gathers both ranges once; PrefetchedStream::Read copies from them and
 * advances its own position.
 */
#include "generator/prefetched_stream.h"

#include <algorithm>
#include <cstring>

namespace catalix {

namespace {

// Reads up to `count` bytes from `position` of `stream` into `out`.
void ReadRange(ByteStream& stream, int64_t position, size_t count, std::string& out) {
  out.resize(count);
  stream.Seek(position);
  size_t done = 0;
  // A single Read may return fewer bytes than asked, so it repeats until the range is full or 0
  // comes back.
  while (done < count) {
    const size_t n = stream.Read(out.data() + done, count - done);
    if (n == 0) break;
    done += n;
  }
  out.resize(done);
}

}  // namespace

FileContent FileContent::Read(ByteStream& stream, size_t head_bytes, size_t tail_bytes) {
  FileContent content;
  content.size = stream.Size();
  const auto size = static_cast<uint64_t>(std::max<int64_t>(content.size, 0));
  // With 16384 and 128, a file of 16512 bytes goes whole into the head; at 16513 the tail starts
  // at 16385, so the ranges never overlap.
  if (size <= head_bytes + tail_bytes) {
    ReadRange(stream, 0, size, content.head);
    content.tail_start = content.size;
    return content;
  }
  ReadRange(stream, 0, head_bytes, content.head);
  content.tail_start = content.size - static_cast<int64_t>(tail_bytes);
  ReadRange(stream, content.tail_start, tail_bytes, content.tail);
  return content;
}

size_t PrefetchedStream::Read(void* buffer, size_t count) {
  const FileContent& c = *content_;
  if (position_ >= c.size || count == 0) return 0;
  count = static_cast<size_t>(std::min<int64_t>(static_cast<int64_t>(count), c.size - position_));
  auto serve = [&](const std::string& bytes, int64_t start) -> size_t {
    const auto offset = static_cast<size_t>(position_ - start);
    const size_t n = std::min(count, bytes.size() - offset);
    std::memcpy(buffer, bytes.data() + offset, n);
    position_ += static_cast<int64_t>(n);
    return n;
  };
  // A read that crosses the end of the head comes back short, and the next call continues from
  // there.
  if (position_ < static_cast<int64_t>(c.head.size())) return serve(c.head, 0);
  // The tail must hold the whole request; otherwise the file serves it.
  if (position_ >= c.tail_start && position_ + static_cast<int64_t>(count) <=
                                       c.tail_start + static_cast<int64_t>(c.tail.size()))
    return serve(c.tail, c.tail_start);
  if (!file_) file_ = fs_.OpenStream(name_);
  file_->Seek(position_);
  const size_t n = file_->Read(buffer, count);
  position_ += static_cast<int64_t>(n);
  return n;
}

}  // namespace catalix
