#include "mp3/audio_info.h"

#include <algorithm>
#include <cstring>
#include <memory>

namespace catalix {

namespace {

// The search reads blocks of this size into one buffer. The last bytes of a
// block stay at the start of the buffer for the next one, so that a header
// lying across two blocks is found in the second.
constexpr size_t kBlockSize = 128;
constexpr size_t kCarry = 4;

bool IsBlank(const std::string& name) {
  return std::all_of(name.begin(), name.end(),
                     [](char c) { return static_cast<unsigned char>(c) <= 32; });
}

}  // namespace

void TAudioInfo::Reset() {
  Header.Valid = false;
  FirstFrame = -1;
  Tag.Found = false;
}

void TAudioInfo::Load(FileSystem& fs, const std::string& file_name) {
  Reset();
  if (IsBlank(file_name)) return;
  const std::unique_ptr<ByteStream> stream = fs.OpenStream(file_name);
  Analyse(*stream, stream->Size());
}

void TAudioInfo::Analyse(ByteStream& stream, int64_t count) {
  Reset();
  const int64_t start = stream.Position();
  count = std::clamp<int64_t>(count, 0, std::max<int64_t>(0, stream.Size() - start));

  // The first frame.
  uint8_t buffer[kBlockSize] = {};
  int64_t read = 0;
  size_t carry = 0;
  while (read < SearchLimit && read < count) {
    const auto n = static_cast<size_t>(std::min<int64_t>(kBlockSize - carry, count - read));
    stream.ReadBuffer(buffer + carry, n);
    const int32_t i = Header.FindFrame(buffer, carry + n);
    if (i >= 0) {
      FirstFrame = static_cast<int32_t>(i + read - static_cast<int64_t>(carry));
      break;
    }
    read += static_cast<int64_t>(n);
    carry = kCarry;
    std::memcpy(buffer, buffer + kBlockSize - kCarry, kCarry);
  }

  // Confirmation by the header behind the first frame, when the range holds
  // one. Only its validity counts; it need not match the first header.
  if (Header.Valid) {
    const int64_t next = int64_t{FirstFrame} + Header.FrameLength;
    if (next + int64_t{TMpegFrameHdr::kSize} < count) {
      uint8_t bytes[TMpegFrameHdr::kSize];
      stream.Seek(start + next);
      stream.ReadBuffer(bytes, sizeof bytes);
      TMpegFrameHdr follower;
      Header.Valid = follower.Decode(bytes, sizeof bytes);
    }
  }

  // The tag: the last 128 bytes of the range, when they lie behind the end of
  // the first frame (or behind the start when no frame stands).
  const int64_t pos = Header.Valid ? int64_t{FirstFrame} + Header.FrameLength : 0;
  stream.Seek(start + pos);
  Tag.ReadFromStream(stream, count - pos);
}

}  // namespace catalix
