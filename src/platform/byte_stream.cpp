/*
 * Builds exact-length reads by looping over the virtual Read, which MemoryStream serves from its
 * string.
 */
#include "platform/byte_stream.h"

#include <algorithm>
#include <cstring>

#include "platform/errors.h"

namespace catalix {

void ByteStream::ReadBuffer(void* buffer, size_t count) {
  auto* out = static_cast<char*>(buffer);
  size_t done = 0;
  while (done < count) {
    const size_t n = Read(out + done, count - done);
    // At the end of the stream done stops growing, so the loop would never finish.
    if (n == 0) throw StreamReadError();
    done += n;
  }
}

size_t MemoryStream::Read(void* buffer, size_t count) {
  const auto size = static_cast<int64_t>(bytes_.size());
  // Seek can leave position_ past the end, where size - position_ would wrap to a huge size_t.
  if (position_ >= size) return 0;
  const size_t n = std::min(count, static_cast<size_t>(size - position_));
  std::memcpy(buffer, bytes_.data() + position_, n);
  position_ += static_cast<int64_t>(n);
  return n;
}

}  // namespace catalix
