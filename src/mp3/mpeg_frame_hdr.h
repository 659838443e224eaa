// TMpegFrameHdr: the four-byte header that starts every frame of an MPEG
// audio stream (MPEG-1, MPEG-2 and MPEG 2.5, Layers I to III). It decodes the
// header, judges whether it is plausible, derives the length of its frame and
// finds the first plausible header in a buffer.
//
// Layout (bit 7 is the top bit of a byte):
//   b0          sync, all ones
//   b1 7..5     sync, all ones
//   b1 4..3     version: 00 MPEG 2.5, 01 reserved, 10 MPEG-2, 11 MPEG-1
//   b1 2..1     layer: 00 reserved, 01 III, 10 II, 11 I
//   b2 7..4     bitrate index
//   b2 3..2     sample-rate index
//   b2 1        padding bit
// The protection bit, private bit, channel mode, mode extension and emphasis
// take no part in anything here.
#pragma once

#include <cstddef>
#include <cstdint>

namespace catalix {

class TMpegFrameHdr {
 public:
  // Bytes of a header.
  static constexpr size_t kSize = 4;

  // The header bytes in file order, b0 to b3; zeros until the first decode.
  uint8_t HeaderBytes[kSize] = {0, 0, 0, 0};
  // IsValid() at the last decode; false after construction.
  bool Valid = false;
  // 1 MPEG-1, 2 MPEG-2, 3 MPEG 2.5, 0 reserved.
  int32_t Version = 0;
  // kbit/s; 0 for the free format; -1 for bitrate index 15 or a reserved
  // version or layer.
  int32_t Bitrate = 0;
  // Hz; -1 for sample-rate index 3 or a reserved version.
  int32_t SampleRate = 0;
  // Bytes of the frame, header included. Meaningful only when Valid; 0 when
  // the sample rate or the layer is reserved. The free format gives the
  // padding alone (0, 1, or 4 for Layer I).
  int32_t FrameLength = 0;

  // Decodes the first four of the `length` bytes at `data` into every field
  // and returns Valid. With fewer than 4 bytes returns false and changes
  // nothing.
  bool Decode(const uint8_t* data, size_t length);

  // True when b0 and the top three bits of b1 are set and neither the
  // version, the layer, the bitrate nor the sample rate is reserved. The free
  // format (bitrate index 0) passes.
  bool IsValid() const;

  // Offset of the first valid header that lies wholly within the first
  // `count` bytes of `buffer`, or -1. Only offsets that start with the full
  // sync pattern are decoded. The object keeps the decode of the last
  // candidate tried (so Valid is false when none passed), or its earlier
  // state when no offset was a candidate.
  int32_t FindFrame(const uint8_t* buffer, size_t count);

  // Values derived from HeaderBytes on request.
  int Layer() const;    // 1 to 3; 0 reserved
  int Padding() const;  // the padding bit, 0 or 1
  int32_t BitsPerSecond() const { return Bitrate * 1000; }
};

}  // namespace catalix
