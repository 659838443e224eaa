/*
 * Tells a picture's format from its first bytes, has that format's reader take the header, and
 * turns the result into the size and date the caller asked for. One HeaderReader serves both
 * steps, and its kept failure is rethrown only after the facts are filled in.
 */
#include "media/picture_module.h"

#include "media/exif_block.h"
#include "media/header_reader.h"
#include "media/picture_headers.h"

namespace catalix {

namespace {

enum class Format { kOther, kJpeg, kPng, kGif, kBmp, kWebp, kTiff };

Format FormatOf(std::string_view head) {
  // A head shorter than the mark gives a shorter view, which compares unequal, so an empty file
  // ends as kOther.
  auto starts = [&](std::string_view magic) { return head.substr(0, magic.size()) == magic; };
  if (starts("\xFF\xD8\xFF")) return Format::kJpeg;
  if (starts("\x89PNG\r\n\x1A\n")) return Format::kPng;
  if (starts("GIF87a") || starts("GIF89a")) return Format::kGif;
  if (starts("BM")) return Format::kBmp;
  if (head.size() >= 12 && starts("RIFF") && head.substr(8, 4) == "WEBP") return Format::kWebp;
  // The lengths are given because both marks hold a zero byte, at which a view of the bare literal
  // would end.
  if (starts(std::string_view("II*\0", 4)) || starts(std::string_view("MM\0*", 4)))
    return Format::kTiff;
  return Format::kOther;
}

bool ReadHeader(Format format, HeaderReader& reader, bool size, bool taken, PictureHeader& out) {
  // The size needs the EXIF block too: its orientation decides whether width and height are
  // swapped.
  const bool exif = size || taken;
  switch (format) {
    case Format::kJpeg: return JpegHeader(reader, exif, out);
    case Format::kPng: return PngHeader(reader, exif, out);
    case Format::kGif: return GifHeader(reader, out);
    case Format::kBmp: return BmpHeader(reader, out);
    case Format::kWebp: return WebpHeader(reader, out);
    case Format::kTiff: return TiffHeader(reader, size, exif, out);
    case Format::kOther: return false;
  }
  return false;
}

}  // namespace

}  // namespace catalix

void CatalixReadImageFacts(catalix::ByteStream& stream, bool size, bool taken,
                           catalix::ImageFacts& facts) {
  using namespace catalix;
  HeaderReader reader(stream);
  char head_bytes[64];
  const std::string_view head(head_bytes, reader.Read(head_bytes, sizeof head_bytes));
  PictureHeader header;
  const bool found = ReadHeader(FormatOf(head), reader, size, taken, header);
  const ExifFacts exif = header.exif.empty() ? ExifFacts{} : ReadExifBlock(header.exif);
  if (size && found && header.width > 0 && header.height > 0) {
    facts.stored_width = header.width;
    facts.stored_height = header.height;
    facts.orientation = header.exif.empty() ? header.orientation : exif.orientation;
    // Orientations from 5 up swap the axes: 1024x768 stored with orientation 6 is given as
    // 768x1024.
    const bool turned = facts.orientation >= 5;
    facts.width = turned ? header.height : header.width;
    facts.height = turned ? header.width : header.height;
  }
  if (taken) facts.taken = header.exif.empty() ? header.taken : exif.taken;
  reader.Rethrow();
  if (reader.past_limit()) {
    // Drops whatever was filled in above, so that only the mark is left.
    facts = ImageFacts();
    facts.past_probe_limit = true;
  }
}
