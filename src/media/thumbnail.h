// Thumbnails of pictures through libvips: a JPEG that fits in a square of a
// given size, shrunk while the picture is read (libvips' thumbnailer reads a
// large JPEG at a fraction of its size), turned as the picture's EXIF
// orientation says, so that it shows the right way up in every browser.
// Only JPEG, PNG, GIF, WebP and TIFF are read; every other libvips loader is
// blocked.
#pragma once

#include <string>

#include "platform/byte_stream.h"
#include "platform/file_system.h"

namespace catalix {

struct Thumbnail {
  std::string jpeg;           // the encoded thumbnail; empty when none was made
  int width = 0, height = 0;  // its size, as shown
  // The picture could not be read within the probe stream's whole limit
  // (media/probe_stream.h).
  bool past_probe_limit = false;
};

// The thumbnail of the picture in `stream`, at most `size` pixels wide and
// high and never larger than the picture; none when the stream holds no
// picture of those formats that libvips can read. Throws what a read of
// `stream` throws. REQUIRES: size > 0.
Thumbnail MakeThumbnail(ByteStream& stream, int size);

// Makes the thumbnail of the file `picture` of `fs` and puts it at
// `thumbnail` whole (FileSystem::ReplaceFile: a hidden copy renamed into
// place). Returns it; nothing is written when none is made. Throws what
// opening or reading the picture and writing the thumbnail throw.
Thumbnail WriteThumbnail(FileSystem& fs, const std::string& picture, const std::string& thumbnail,
                         int size);

}  // namespace catalix
