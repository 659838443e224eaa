// The entry of libcatalix-thumbs.so, the module that makes thumbnails with
// libvips (media/thumbnail.h loads it the first time it is asked).
#pragma once

#include "media/thumbnail.h"
#include "platform/byte_stream.h"

namespace catalix {
inline constexpr const char* kThumbnailModule = "libcatalix-thumbs.so";
inline constexpr const char* kThumbnailEntry = "CatalixMakeThumbnail";
}  // namespace catalix

// Puts the thumbnail of the picture in `stream`, at most `size` pixels wide
// and high, in `thumbnail` (left as it is when none is made). Throws what a
// read of `stream` throws.
extern "C" __attribute__((visibility("default"))) void CatalixMakeThumbnail(
    catalix::ByteStream& stream, int size, catalix::Thumbnail& thumbnail);
