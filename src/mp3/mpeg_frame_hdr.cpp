#include "mp3/mpeg_frame_hdr.h"

#include <algorithm>
#include <cstring>
#include <limits>

namespace catalix {

namespace {

// Version number by the two version bits of b1.
constexpr int32_t kVersionOfBits[4] = {3, 0, 2, 1};

// Bitrates in kbit/s by bitrate index, one row per table of the MPEG audio
// standard. Index 0 is the free format, index 15 is forbidden.
constexpr int32_t kBitrates[5][16] = {
    // MPEG-1 Layer I
    {0, 32, 64, 96, 128, 160, 192, 224, 256, 288, 320, 352, 384, 416, 448, -1},
    // MPEG-1 Layer II
    {0, 32, 48, 56, 64, 80, 96, 112, 128, 160, 192, 224, 256, 320, 384, -1},
    // MPEG-1 Layer III
    {0, 32, 40, 48, 56, 64, 80, 96, 112, 128, 160, 192, 224, 256, 320, -1},
    // MPEG-2 and MPEG 2.5 Layer I
    {0, 32, 48, 56, 64, 80, 96, 112, 128, 144, 160, 176, 192, 224, 256, -1},
    // MPEG-2 and MPEG 2.5 Layers II and III
    {0, 8, 16, 24, 32, 40, 48, 56, 64, 80, 96, 112, 128, 144, 160, -1},
};

// Sample rates in Hz by version (1 to 3) and sample-rate index.
constexpr int32_t kSampleRates[3][4] = {
    {44100, 48000, 32000, -1},  // MPEG-1
    {22050, 24000, 16000, -1},  // MPEG-2
    {11025, 12000, 8000, -1},   // MPEG 2.5
};

// REQUIRES: version 1 to 3, layer 1 to 3.
const int32_t* BitrateRow(int32_t version, int layer) {
  if (version == 1) return kBitrates[layer - 1];
  return kBitrates[layer == 1 ? 3 : 4];
}

bool HasSync(const uint8_t* bytes) { return bytes[0] == 0xFF && (bytes[1] & 0xE0) == 0xE0; }

}  // namespace

int TMpegFrameHdr::Layer() const { return (4 - ((HeaderBytes[1] >> 1) & 3)) % 4; }

int TMpegFrameHdr::Padding() const { return (HeaderBytes[2] >> 1) & 1; }

bool TMpegFrameHdr::Decode(const uint8_t* data, size_t length) {
  if (length < kSize) return false;
  std::memcpy(HeaderBytes, data, kSize);
  const int layer = Layer();

  Version = kVersionOfBits[(HeaderBytes[1] >> 3) & 3];
  Bitrate = (Version == 0 || layer == 0) ? -1 : BitrateRow(Version, layer)[HeaderBytes[2] >> 4];
  SampleRate = Version == 0 ? -1 : kSampleRates[Version - 1][(HeaderBytes[2] >> 2) & 3];

  FrameLength = 0;
  if (SampleRate > 0 && layer != 0) {
    // 64-bit so that no bitrate of the tables can overflow the products.
    const int64_t b = int64_t{Bitrate} * 1000;
    const int64_t s = SampleRate;
    const int64_t p = Padding();
    int64_t bytes = 0;
    if (layer == 1) {
      bytes = (12 * b / s + p) * 4;
    } else if (layer == 2 || Version == 1) {
      bytes = 144 * b / s + p;
    } else {
      bytes = 72 * b / s + p;  // Layer III of MPEG-2 and MPEG 2.5: half the samples
    }
    FrameLength = static_cast<int32_t>(bytes);
  }

  Valid = IsValid();
  return Valid;
}

bool TMpegFrameHdr::IsValid() const {
  return HasSync(HeaderBytes) && Version != 0 && Layer() != 0 && Bitrate != -1 && SampleRate != -1;
}

int32_t TMpegFrameHdr::FindFrame(const uint8_t* buffer, size_t count) {
  // Offsets must fit the result.
  count = std::min<size_t>(count, std::numeric_limits<int32_t>::max());
  for (size_t i = 0; i + kSize <= count; ++i) {
    if (HasSync(buffer + i) && Decode(buffer + i, count - i)) return static_cast<int32_t>(i);
  }
  return -1;
}

}  // namespace catalix
