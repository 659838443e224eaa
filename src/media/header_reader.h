// HeaderReader: the bytes of a stream read ahead in chunks, for the many
// small reads and seeks of a header parser (libjpeg, libpng, giflib, libtiff,
// libexif). A failed read is kept and ends the data, since it cannot pass
// through those C libraries; Rethrow raises it once the parser is done. The
// stream is read through a ProbeStream of kProbeLimit bytes, which polls no
// read check: the reader runs in a module, and the engine polls the stream it
// hands the module.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <exception>

#include "media/probe_stream.h"
#include "platform/byte_stream.h"

namespace catalix {

class HeaderReader {
 public:
  // `stream` must outlive the reader.
  explicit HeaderReader(ByteStream& stream);

  int64_t size() const { return size_; }
  int64_t position() const { return position_; }
  // Moves to `position`, clamped to the data.
  void Seek(int64_t position);
  bool AtEnd() const { return position_ >= size_ || failure_; }
  // Reads up to `count` bytes; fewer only at the end of the data.
  size_t Read(void* out, size_t count);

  // Throws the failure of a read, if one failed.
  void Rethrow() const;
  // A read was cut short by the probe limit.
  bool past_limit() const { return stream_.past_limit(); }

 private:
  // Headers are small: most pictures need one read of a chunk. It is held
  // in the object, so that a picture allocates no buffer.
  static constexpr int64_t kChunk = 4096;

  // Reads the chunk at the position; false at the end or on a failure.
  bool Fill();

  ProbeStream stream_;
  int64_t size_ = 0;
  int64_t position_ = 0;
  int64_t start_ = 0;
  std::array<char, kChunk> buffer_;
  size_t buffered_ = 0;
  std::exception_ptr failure_;
};

}  // namespace catalix
