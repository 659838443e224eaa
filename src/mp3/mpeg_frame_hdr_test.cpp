#include "mp3/mpeg_frame_hdr.h"

#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <vector>

namespace catalix {
namespace {

constexpr int32_t kAny = -99;  // the field is not meaningful for this header

struct HeaderCase {
  std::array<uint8_t, 4> bytes;
  bool valid;
  int32_t version, bitrate, sample_rate, frame_length;
  int layer, padding;
};

TEST(MpegFrameHdrTest, DecodesFieldsAndFrameLength) {
  static const HeaderCase cases[] = {
      // MPEG-1 Layer III, 128 kbit/s, 44100 Hz; then with padding.
      {{0xFF, 0xFB, 0x90, 0x64}, true, 1, 128, 44100, 417, 3, 0},
      {{0xFF, 0xFB, 0x92, 0x64}, true, 1, 128, 44100, 418, 3, 1},
      // The other MPEG-1 sample rates.
      {{0xFF, 0xFB, 0x94, 0x00}, true, 1, 128, 48000, 384, 3, 0},
      {{0xFF, 0xFB, 0x98, 0x00}, true, 1, 128, 32000, 576, 3, 0},
      // Protection bit and emphasis take no part.
      {{0xFF, 0xFA, 0x90, 0x67}, true, 1, 128, 44100, 417, 3, 0},
      // MPEG-2 Layer III and Layer II at 64 kbit/s, 22050 Hz.
      {{0xFF, 0xF3, 0x80, 0xC4}, true, 2, 64, 22050, 208, 3, 0},
      {{0xFF, 0xF5, 0x80, 0xC4}, true, 2, 64, 22050, 417, 2, 0},
      // MPEG 2.5 Layer III at 11025 Hz and 8000 Hz.
      {{0xFF, 0xE3, 0x80, 0xC4}, true, 3, 64, 11025, 417, 3, 0},
      {{0xFF, 0xE3, 0x88, 0x00}, true, 3, 64, 8000, 576, 3, 0},
      // MPEG-1 Layer I: the padding counts four bytes; the top index.
      {{0xFF, 0xFF, 0x10, 0x00}, true, 1, 32, 44100, 32, 1, 0},
      {{0xFF, 0xFF, 0x12, 0x00}, true, 1, 32, 44100, 36, 1, 1},
      {{0xFF, 0xFF, 0xE0, 0x00}, true, 1, 448, 44100, 484, 1, 0},
      // MPEG-1 Layer II row.
      {{0xFF, 0xFD, 0x90, 0x00}, true, 1, 160, 44100, 522, 2, 0},
      // MPEG-2 Layer I has a row of its own.
      {{0xFF, 0xF7, 0x90, 0x00}, true, 2, 144, 22050, 312, 1, 0},
      // Free format: the frame length is the padding alone.
      {{0xFF, 0xFB, 0x00, 0x00}, true, 1, 0, 44100, 0, 3, 0},
      {{0xFF, 0xFB, 0x02, 0x00}, true, 1, 0, 44100, 1, 3, 1},
      {{0xFF, 0xFF, 0x02, 0x00}, true, 1, 0, 44100, 4, 1, 1},
      // Bitrate index 15.
      {{0xFF, 0xFB, 0xF0, 0x00}, false, 1, -1, 44100, kAny, 3, 0},
      // Sample-rate index 3.
      {{0xFF, 0xFB, 0x9C, 0x00}, false, 1, 128, -1, 0, 3, 0},
      // Reserved version bits 01.
      {{0xFF, 0xEB, 0x90, 0x00}, false, 0, -1, -1, 0, 3, 0},
      // Reserved layer bits 00.
      {{0xFF, 0xF9, 0x90, 0x00}, false, 1, -1, 44100, 0, 0, 0},
      // Broken sync in b0, or in the top bits of b1.
      {{0xFE, 0xFB, 0x90, 0x64}, false, 1, 128, 44100, 417, 3, 0},
      {{0xFF, 0xDB, 0x90, 0x64}, false, 1, 128, 44100, 417, 3, 0},
  };
  for (const HeaderCase& c : cases) {
    SCOPED_TRACE(testing::Message() << std::hex << int{c.bytes[0]} << ' ' << int{c.bytes[1]} << ' '
                                    << int{c.bytes[2]} << ' ' << int{c.bytes[3]});
    TMpegFrameHdr h;
    EXPECT_EQ(h.Decode(c.bytes.data(), 4), c.valid);
    EXPECT_EQ(h.Valid, c.valid);
    EXPECT_EQ(h.IsValid(), c.valid);
    EXPECT_EQ(0, std::memcmp(h.HeaderBytes, c.bytes.data(), 4));
    EXPECT_EQ(h.Version, c.version);
    EXPECT_EQ(h.Bitrate, c.bitrate);
    EXPECT_EQ(h.BitsPerSecond(), c.bitrate * 1000);
    EXPECT_EQ(h.SampleRate, c.sample_rate);
    if (c.frame_length != kAny) {
      EXPECT_EQ(h.FrameLength, c.frame_length);
    }
    EXPECT_EQ(h.Layer(), c.layer);
    EXPECT_EQ(h.Padding(), c.padding);
  }
}

TEST(MpegFrameHdrTest, FreshHeaderIsZeroAndInvalid) {
  const TMpegFrameHdr h;
  EXPECT_FALSE(h.Valid);
  EXPECT_FALSE(h.IsValid());
  for (uint8_t b : h.HeaderBytes) EXPECT_EQ(b, 0);
}

TEST(MpegFrameHdrTest, ShortInputChangesNothing) {
  const uint8_t good[] = {0xFF, 0xFB, 0x90, 0x64};
  const uint8_t other[] = {0xFF, 0xF3, 0x80};
  TMpegFrameHdr h;
  ASSERT_TRUE(h.Decode(good, 4));

  EXPECT_FALSE(h.Decode(other, 3));
  EXPECT_EQ(h.FindFrame(other, 3), -1);
  EXPECT_EQ(h.FindFrame(nullptr, 0), -1);
  EXPECT_TRUE(h.Valid);
  EXPECT_EQ(0, std::memcmp(h.HeaderBytes, good, 4));
  EXPECT_EQ(h.Version, 1);
  EXPECT_EQ(h.FrameLength, 417);
}

const std::vector<uint8_t> kGood = {0xFF, 0xFB, 0x90, 0x64};

// `size` zero bytes with `bytes` placed at each offset of `at`.
std::vector<uint8_t> Place(size_t size, std::initializer_list<size_t> at,
                           const std::vector<uint8_t>& bytes) {
  std::vector<uint8_t> buffer(size, 0);
  for (size_t offset : at) std::copy(bytes.begin(), bytes.end(), buffer.begin() + offset);
  return buffer;
}

TEST(MpegFrameHdrTest, FindFrameGivesTheFirstValidHeader) {
  std::vector<uint8_t> invalid_then_valid = Place(20, {10}, kGood);
  invalid_then_valid[0] = 0xFF;
  invalid_then_valid[1] = 0xE0;  // layer bits 00
  const struct {
    const char* name;
    std::vector<uint8_t> buffer;
    int32_t found;
  } cases[] = {
      {"invalid candidate first", invalid_then_valid, 10},
      {"two valid headers", Place(20, {3, 12}, kGood), 3},
      {"header in the last four bytes", Place(14, {10}, kGood), 10},
      {"header cut by the end", Place(13, {10}, {0xFF, 0xFB, 0x90}), -1},
      // FF FF FB 90 is a candidate that fails (Layer I, bitrate index 15);
      // the real header starts one byte later.
      {"overlapping candidates", {0xFF, 0xFF, 0xFB, 0x90, 0x64, 0, 0}, 1},
      {"sync bytes only", std::vector<uint8_t>(64, 0xFF), -1},
      {"no sync", std::vector<uint8_t>(64, 0xFE), -1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TMpegFrameHdr h;
    EXPECT_EQ(h.FindFrame(c.buffer.data(), c.buffer.size()), c.found);
    EXPECT_EQ(h.Valid, c.found >= 0);
  }
}

TEST(MpegFrameHdrTest, FindFrameReadsNothingPastCount) {
  // Exactly sized heap buffers, so that the address sanitizer sees any read
  // beyond them.
  for (size_t n = 0; n <= 8; ++n) {
    for (uint8_t last : {uint8_t{0xFF}, uint8_t{0xFB}}) {
      std::vector<uint8_t> buffer(n, 0xFF);
      if (n > 0) buffer.back() = last;
      TMpegFrameHdr h;
      EXPECT_EQ(h.FindFrame(buffer.data(), buffer.size()), -1) << n;
    }
  }
}

}  // namespace
}  // namespace catalix
