// The facts a picture's EXIF block gives: the date taken and the
// orientation, read with libexif from the block as JPEG's APP1, PNG's eXIf or
// WebP's EXIF chunk hold it.
#pragma once

#include <string>
#include <string_view>

namespace catalix {

struct ExifFacts {
  std::string taken;    // "YYYY/MM/DD HH:MM:SS", empty when absent or malformed
  int orientation = 0;  // 1 to 8 as EXIF numbers them; 0 when absent or out of range
};

// The facts of `block`: a TIFF structure, with or without the "Exif\0\0"
// that precedes it in JPEG. A block libexif cannot read gives empty facts.
ExifFacts ReadExifBlock(std::string_view block);

}  // namespace catalix
