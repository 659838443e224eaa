// The entry of libcatalix-video.so, the module that reads video facts with
// FFmpeg (media/video_facts.h loads it the first time it is asked).
#pragma once

#include "media/video_facts.h"
#include "platform/byte_stream.h"

namespace catalix {
inline constexpr const char* kVideoModule = "libcatalix-video.so";
inline constexpr const char* kVideoEntry = "CatalixReadVideoFacts";
}  // namespace catalix

// Puts the facts of the file in `stream` in `facts` (left as they are when
// none are found). Throws what a read of `stream` throws.
extern "C" __attribute__((visibility("default"))) void CatalixReadVideoFacts(
    catalix::ByteStream& stream, catalix::VideoFacts& facts);
