// TID3v1Tag: the 128-byte ID3v1 tag at the end of an MP3 file, read into
// title, artist, album, year, comment, track number and genre; and
// GenreNames, the table that turns the genre byte into a name.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/byte_stream.h"

namespace catalix {

// Genre names by genre byte: 0 to 79 the first ID3v1 list, 80 to 147 its
// common extension, spelt as the tags written in the field spell them.
const std::array<std::string_view, 148>& GenreNames();

class TID3v1Tag {
 public:
  // Size of the tag block.
  static constexpr int64_t kBlockSize = 128;

  // The last read recognised a tag. When it did not, every other field keeps
  // the value it had before.
  bool Found = false;
  // Texts in the bytes of the file, no conversion: a field ends at its first
  // zero byte, and trailing bytes of code 32 and below are dropped.
  std::string Title, Artist, Album;
  std::string Year;  // four bytes of text, not a number
  std::string Comment;
  // 1 to 255 in the form with a track number (byte 125 zero, byte 126 not),
  // otherwise 0.
  int32_t Track = 0;
  // The genre byte, 0 to 255.
  int32_t GenreID = 0;
  // GenreNames()[GenreID]; empty when GenreID lies outside the table.
  std::string Genre;

  // Parses the last 128 of the `size` bytes that start at the stream's
  // position. When `size` is less than 128, Found becomes false and nothing
  // is read. Throws StreamReadError when the stream holds fewer bytes.
  void ReadFromStream(ByteStream& stream, int64_t size);

  // Parses the tag block at `block`. Found becomes false; with fewer than 128
  // bytes, or when the block does not begin with "TAG", nothing else changes.
  void Parse(const uint8_t* block, size_t length);
};

}  // namespace catalix
