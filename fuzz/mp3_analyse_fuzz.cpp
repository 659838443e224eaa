// Feeds arbitrary bytes to the MP3 reader: TAudioInfo::Analyse over a memory
// stream (the whole input, and a range of it chosen by its first bytes), and
// the frame search and tag parser on the raw buffer. Nothing may crash, read
// out of bounds or throw, and the results must lie within the input.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "mp3/audio_info.h"
#include "mp3/id3_tags.h"
#include "mp3/mpeg_frame_hdr.h"
#include "platform/byte_stream.h"

namespace {

void Check(bool ok) {
  if (!ok) std::abort();
}

void CheckResult(const catalix::TAudioInfo& info, int64_t count) {
  Check(info.FirstFrame >= -1 && info.FirstFrame <= 10292);
  Check(info.FirstFrame == -1 || info.FirstFrame + 4 <= count);
  Check(!info.Header.Valid || info.FirstFrame >= 0);
  Check(!info.Tag.Found || count >= 128);
  Check(info.Tag.Title.size() <= 30 && info.Tag.Comment.size() <= 30 && info.Tag.Year.size() <= 4);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using catalix::MemoryStream;
  using catalix::TAudioInfo;
  const std::string bytes(reinterpret_cast<const char*>(data), size);

  {
    MemoryStream stream(bytes);
    TAudioInfo info;
    info.Analyse(stream, stream.Size());
    CheckResult(info, static_cast<int64_t>(size));
  }

  if (size >= 4) {
    // A start anywhere in the input (or just past it) and a count that may
    // reach beyond its end.
    const int64_t start = (data[0] | data[1] << 8) % static_cast<int64_t>(size + 1);
    const int64_t count = data[2] | data[3] << 8;
    MemoryStream stream(bytes);
    stream.Seek(start);
    TAudioInfo info;
    info.Analyse(stream, count);
    CheckResult(info, std::min<int64_t>(count, static_cast<int64_t>(size) - start));
  }

  catalix::TMpegFrameHdr header;
  const int32_t found = header.FindFrame(data, size);
  Check(found == -1 || (found >= 0 && static_cast<size_t>(found) + 4 <= size && header.Valid));

  catalix::TID3v1Tag tag;
  tag.Parse(data, size);
  Check(tag.Found == (size >= 128 && bytes.compare(0, 3, "TAG") == 0));
  return 0;
}
