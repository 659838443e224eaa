// TAudioInfo: what a list line needs to know about one MP3 file. It finds the
// first MPEG audio frame near the start of the file, confirms it by the
// header that follows it, and reads the ID3v1 tag from the last 128 bytes
// when they lie behind that first frame.
//
// However large the file, at most the first 10296 bytes, the 4 bytes of the
// confirming header and the last 128 bytes are read.
#pragma once

#include <cstdint>
#include <string>

#include "mp3/id3_tags.h"
#include "mp3/mpeg_frame_hdr.h"
#include "platform/byte_stream.h"
#include "platform/file_system.h"

namespace catalix {

class TAudioInfo {
 public:
  // The search for the first frame reads no new block once this many bytes
  // have been read: with blocks of 128 bytes that carry 4 bytes over, header
  // starts at offsets 0 to 10292 are examined.
  static constexpr int32_t SearchLimit = 10240;

  // The first frame's header; Valid only when it was found and either
  // confirmed by a valid header right behind its frame or too close to the
  // end to have one.
  TMpegFrameHdr Header;
  // Offset of the first frame header found, from the start of the analysed
  // range; -1 when none was found. Kept when the confirmation fails.
  int32_t FirstFrame = -1;
  // The ID3v1 tag. Only Found is reset by Load and Analyse: a fresh object
  // for each file yields empty texts and track 0 when the file has no tag.
  TID3v1Tag Tag;

  // Analyses the file `file_name` of `fs` from its first byte to its end.
  // When the name is empty or holds only bytes of code 32 and below, nothing
  // but the reset happens and no file is touched; otherwise the name is used
  // unchanged. Throws StreamOpenError ("Cannot open file <name>") when the
  // file cannot be opened and StreamReadError when it is shorter than its
  // size said (it shrank while being read).
  void Load(FileSystem& fs, const std::string& file_name);

  // Analyses the `count` bytes that start at the stream's position (fewer
  // when fewer follow it). Throws StreamReadError when a read falls short.
  void Analyse(ByteStream& stream, int64_t count);

 private:
  void Reset();
};

}  // namespace catalix
