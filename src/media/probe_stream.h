// ProbeStream: the stream a media library reads a file through. However the
// file is made (a sparse or zero-filled file holds no frame a search could
// stop at), the library reads at most a fixed number of its bytes; past
// that, reads give nothing, as at the end of the file, and the facts of the
// file are left empty and marked. Seeks are free. The read check of the
// thread that made the stream (the run's cancel, platform/read_check.h) is
// polled at least every MiB, on whichever thread the library reads.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>

#include "platform/byte_stream.h"
#include "platform/read_check.h"

namespace catalix {

// What a reader may read in its search of a file for what it needs: frame
// and header searches, picture headers, a container's probe. The figure of
// common probes of media files (ffprobe's probe size).
inline constexpr int64_t kProbeLimit = 5'000'000;
// What a reader may read of one file in all, with the blocks the file's own
// headers give the size of (tags and their cover pictures, a video's index).
inline constexpr int64_t kBlockLimit = 64 * 1024 * 1024;

class ProbeStream : public ByteStream {
 public:
  // `stream` must outlive this object; `limit`: the bytes it gives in all.
  ProbeStream(ByteStream& stream, int64_t limit) : ProbeStream(stream, limit, CurrentReadCheck()) {}
  // The same polling `check` (none when null): the readers of a module,
  // which link nothing of the engine, count their limits in a stream of
  // their own and leave the check to the engine's stream they are given.
  ProbeStream(ByteStream& stream, int64_t limit, const std::function<void()>* check)
      : stream_(stream), left_(limit), check_(check) {}

  int64_t Size() override { return stream_.Size(); }
  int64_t Position() const override { return stream_.Position(); }
  void Seek(int64_t position) override { stream_.Seek(position); }
  // Reads from the stream while the limit allows; throws what the stream's
  // read and the read check throw.
  size_t Read(void* buffer, size_t count) override;

  // A read was cut short by the limit.
  bool past_limit() const { return past_limit_; }

 private:
  ByteStream& stream_;
  int64_t left_;
  const std::function<void()>* check_;  // the read check of the thread that made it
  int64_t unpolled_ = 0;  // bytes read since the last poll
  bool past_limit_ = false;
};

}  // namespace catalix
