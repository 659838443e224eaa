// The entry of libcatalix-pictures.so, the module that reads picture headers
// and EXIF blocks with libjpeg-turbo, libpng, giflib, libwebp, libtiff and
// libexif (media/image_facts.h loads it the first time a run reads them).
#pragma once

#include "media/image_facts.h"
#include "platform/byte_stream.h"

namespace catalix {
inline constexpr const char* kPictureModule = "libcatalix-pictures.so";
inline constexpr const char* kPictureEntry = "CatalixReadImageFacts";
}  // namespace catalix

// Puts the facts of the picture in `stream` in `facts`, as ReadImageFacts
// gives them. Throws what a read of `stream` throws.
extern "C" __attribute__((visibility("default"))) void CatalixReadImageFacts(
    catalix::ByteStream& stream, bool size, bool taken, catalix::ImageFacts& facts);
