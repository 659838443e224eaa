// Image facts of a file for the <img...> tags: the picture's width and height
// from its header (JPEG through libjpeg-turbo, PNG through libpng, GIF
// through giflib, WebP through libwebp, TIFF through libtiff, BMP by its
// fixed headers; nothing is decoded), its EXIF orientation and the EXIF
// original date and time (JPEG and PNG through libexif, TIFF through
// libtiff). The format is told by the file's first bytes, not by its
// extension.
#pragma once

#include <string>
#include <string_view>

#include "platform/byte_stream.h"

namespace catalix {

struct ImageFacts {
  // The size as the picture is shown, its orientation applied: orientations
  // 5 to 8 turn it a quarter, which swaps width and height. Both 0 when the
  // file is no picture of a known format.
  int width = 0, height = 0;
  int stored_width = 0, stored_height = 0;  // the size as the file stores the picture
  int orientation = 0;                      // EXIF's 1 to 8; 0 when the picture names none
  std::string taken;                        // "YYYY/MM/DD HH:MM:SS", empty when absent or malformed
  // The header reader stopped at the probe limit (media/probe_stream.h):
  // every fact is empty.
  bool past_probe_limit = false;
};

// Reads the size and orientation when `size` is set and the date taken when
// `taken` is set. Throws what a read of `stream` throws.
ImageFacts ReadImageFacts(ByteStream& stream, bool size, bool taken);

// The EXIF date "YYYY:MM:DD HH:MM:SS" as "YYYY/MM/DD HH:MM:SS"; empty unless
// it has that form with digits where digits belong.
std::string ExifDateTime(std::string_view exif);

}  // namespace catalix
