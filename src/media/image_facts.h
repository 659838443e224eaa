// Image facts of a file for the <img...> tags: the picture's width and height
// from its header (JPEG, PNG, GIF, BMP through stb_image's info call, WebP
// through libwebp, TIFF through libtiff; nothing is decoded) and the EXIF
// original date and time (JPEG through libexif, TIFF through libtiff). The
// format is told by the file's first bytes, not by its extension.
#pragma once

#include <string>

#include "platform/byte_stream.h"

namespace catalix {

struct ImageFacts {
  int width = 0, height = 0;  // both 0 when the file is no picture of a known format
  std::string taken;          // "YYYY/MM/DD HH:MM:SS", empty when absent or malformed
};

// Reads the size when `size` is set and the date taken when `taken` is set.
// Throws what a read of `stream` throws.
ImageFacts ReadImageFacts(ByteStream& stream, bool size, bool taken);

// The EXIF date "YYYY:MM:DD HH:MM:SS" as "YYYY/MM/DD HH:MM:SS"; empty unless
// it has that form with digits where digits belong.
std::string ExifDateTime(std::string_view exif);

}  // namespace catalix
