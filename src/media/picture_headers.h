// The header of a picture in each format, read through a HeaderReader with
// the format's own library: libjpeg-turbo, libpng, giflib, libwebp and
// libtiff (BMP, which has none worth the name, by its two fixed headers).
// Nothing is decoded. Each reader starts at the data's start and returns
// false when the data holds no valid size in its format; what else it found
// (an EXIF block) it keeps.
#pragma once

#include <string>

#include "media/header_reader.h"

namespace catalix {

struct PictureHeader {
  int width = 0, height = 0;  // as stored
  std::string exif;           // the EXIF block, when the format holds it in its header
  // What TIFF gives by its own tags instead of an EXIF block.
  int orientation = 0;
  std::string taken;
};

// `exif`: the EXIF block is wanted (JPEG and PNG keep it only then).
bool JpegHeader(HeaderReader& reader, bool exif, PictureHeader& out);
bool PngHeader(HeaderReader& reader, bool exif, PictureHeader& out);
bool GifHeader(HeaderReader& reader, PictureHeader& out);
bool BmpHeader(HeaderReader& reader, PictureHeader& out);
bool WebpHeader(HeaderReader& reader, PictureHeader& out);
// `size` and `facts`: the size, and the orientation and date, are wanted.
bool TiffHeader(HeaderReader& reader, bool size, bool facts, PictureHeader& out);

}  // namespace catalix
