// Video facts of a file, read with FFmpeg's libavformat through our stream:
// the picture size as shown (the container's rotation applied), the length
// and the codec of the first video stream, for MP4/MOV, Matroska/WebM, AVI,
// MPEG-TS, MPEG-PS, FLV, ASF/WMV and Ogg. Only these containers are probed,
// and the demuxer opens no other file or URL.
#pragma once

#include <string>

#include "platform/byte_stream.h"

namespace catalix {

struct VideoFacts {
  bool has_video = false;     // the other facts are empty or 0 without
  int width = 0, height = 0;  // as shown: a stream turned a quarter swaps them
  int stored_width = 0, stored_height = 0;
  int seconds = 0;    // the container's length, whole seconds rounded down; 0 unknown
  std::string codec;  // FFmpeg's short name: "h264", "hevc", "vp9", "av1", ...
  // The reader stopped at a probe limit (media/probe_stream.h): every fact
  // is empty.
  bool past_probe_limit = false;
};

// The facts of the file in `stream`; a file that is no video in a container
// of those above gives empty facts. Throws what a read of `stream` throws
// (the read check's cancel too).
VideoFacts ReadVideoFacts(ByteStream& stream);

}  // namespace catalix
