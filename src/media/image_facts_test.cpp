#include "media/image_facts.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "platform/errors.h"

namespace catalix {
namespace {

std::string Le16(unsigned v) { return {static_cast<char>(v & 255), static_cast<char>(v >> 8)}; }
std::string Le32(unsigned v) { return Le16(v & 0xFFFF) + Le16(v >> 16); }
std::string Be16(unsigned v) { return {static_cast<char>(v >> 8), static_cast<char>(v & 255)}; }
std::string Be32(unsigned v) { return Be16(v >> 16) + Be16(v & 0xFFFF); }

// A little-endian TIFF structure: IFD0 with `entries` (tag, type, count,
// value or offset), sorted by tag, then `tail` at offset `8 + 2 + 12n + 4`.
struct IfdEntry {
  unsigned tag, type, count, value;
};
std::string Ifd(const std::vector<IfdEntry>& entries, unsigned next = 0) {
  std::string out = Le16(static_cast<unsigned>(entries.size()));
  for (const IfdEntry& e : entries) {
    out += Le16(e.tag) + Le16(e.type) + Le32(e.count);
    out += e.type == 3 && e.count == 1 ? Le16(e.value) + Le16(0) : Le32(e.value);
  }
  return out + Le32(next);
}
size_t IfdSize(size_t entries) { return 2 + 12 * entries + 4; }

// An EXIF block as JPEG's APP1 holds it: IFD0 with the orientation, when
// there is one, points to an EXIF IFD whose only entry is DateTimeOriginal.
std::string ExifBlock(const std::string& taken, unsigned orientation = 0) {
  std::vector<IfdEntry> ifd0;
  if (orientation) ifd0.push_back({0x0112, 3, 1, orientation});
  const unsigned exif_ifd = 8 + static_cast<unsigned>(IfdSize(ifd0.size() + 1));
  const unsigned text = exif_ifd + static_cast<unsigned>(IfdSize(1));
  ifd0.push_back({0x8769, 4, 1, exif_ifd});
  std::string tiff = "II*" + std::string(1, '\0') + Le32(8);
  tiff += Ifd(ifd0);
  tiff += Ifd({{0x9003, 2, static_cast<unsigned>(taken.size() + 1), text}});
  tiff += taken + std::string(1, '\0');
  return std::string("Exif\0\0", 6) + tiff;
}

// SOI, a JFIF APP0, an optional EXIF APP1, a baseline frame header of one
// component and the header of its scan: what a reader of the header needs;
// no scan data follows.
std::string Jpeg(unsigned width, unsigned height, const std::string& taken = "",
                 unsigned orientation = 0) {
  std::string out = "\xFF\xD8";
  out += "\xFF\xE0" + Be16(16) + std::string("JFIF\0\1\1\0\0\1\0\1\0\0", 14);
  if (!taken.empty()) {
    const std::string exif = ExifBlock(taken, orientation);
    out += "\xFF\xE1" + Be16(static_cast<unsigned>(exif.size() + 2)) + exif;
  }
  out += "\xFF\xC0" + Be16(11) + "\x08" + Be16(height) + Be16(width) + "\x01\x01\x11" +
         std::string(1, '\0');
  out +=
      "\xFF\xDA" + Be16(8) + "\x01\x01" + std::string(1, '\0') + "\x00\x3F" + std::string(1, '\0');
  return out;
}

// A PNG chunk with its CRC.
std::string PngChunk(const std::string& type, const std::string& data) {
  const std::string body = type + data;
  uint32_t crc = 0xFFFFFFFF;
  for (const char c : body) {
    crc ^= static_cast<unsigned char>(c);
    for (int k = 0; k < 8; ++k) crc = crc & 1 ? 0xEDB88320 ^ (crc >> 1) : crc >> 1;
  }
  return Be32(static_cast<unsigned>(data.size())) + body + Be32(~crc);
}

// The signature, the header and an eXIf chunk when `exif` is set, and the
// start of the picture data.
std::string Png(unsigned width, unsigned height, const std::string& exif = "") {
  std::string out = "\x89PNG\r\n\x1A\n" +
                    PngChunk("IHDR", Be32(width) + Be32(height) + std::string("\x08\x02\0\0\0", 5));
  if (!exif.empty()) out += PngChunk("eXIf", exif.substr(6));  // the TIFF structure alone
  return out + PngChunk("IDAT", "");
}

std::string Gif(unsigned width, unsigned height) {
  return "GIF89a" + Le16(width) + Le16(height) + std::string("\0\0\0", 3) + ",\0\0\0\0" +
         Le16(width) + Le16(height) + std::string(1, '\0');
}

std::string Bmp(unsigned width, unsigned height) {
  return "BM" + Le32(54) + Le32(0) + Le32(54) + Le32(40) + Le32(width) + Le32(height) + Le16(1) +
         Le16(24) + Le32(0) + Le32(0) + Le32(2835) + Le32(2835) + Le32(0) + Le32(0);
}

// A lossless WebP header: the 14-bit sizes less one after the signature.
std::string Webp(unsigned width, unsigned height) {
  const unsigned bits = (width - 1) | ((height - 1) << 14);
  const std::string vp8l = "\x2F" + Le32(bits) + std::string(16, '\0');
  return "RIFF" + Le32(static_cast<unsigned>(12 + vp8l.size())) + "WEBPVP8L" +
         Le32(static_cast<unsigned>(vp8l.size())) + vp8l;
}

// A grey TIFF of width x height bytes in one strip, with an EXIF IFD when
// `taken` is not empty.
std::string Tiff(unsigned width, unsigned height, const std::string& taken,
                 unsigned orientation = 1) {
  const size_t entries = taken.empty() ? 9 : 10;
  const auto after_ifd0 = static_cast<unsigned>(8 + IfdSize(entries));
  const unsigned pixels = after_ifd0;
  const unsigned exif_ifd = pixels + width * height;
  const auto text = static_cast<unsigned>(exif_ifd + IfdSize(1));
  std::vector<IfdEntry> ifd0 = {
      {256, 3, 1, width},       {257, 3, 1, height}, {258, 3, 1, 8},
      {259, 3, 1, 1},           {262, 3, 1, 1},      {273, 4, 1, pixels},
      {274, 3, 1, orientation}, {278, 3, 1, height}, {279, 4, 1, width * height}};
  if (!taken.empty()) ifd0.push_back({0x8769, 4, 1, exif_ifd});
  std::string out = "II*" + std::string(1, '\0') + Le32(8) + Ifd(ifd0);
  out += std::string(width * height, '\x80');
  if (!taken.empty()) {
    out += Ifd({{0x9003, 2, static_cast<unsigned>(taken.size() + 1), text}});
    out += taken + std::string(1, '\0');
  }
  return out;
}

ImageFacts Read(const std::string& bytes, bool size = true, bool taken = true) {
  MemoryStream stream(bytes);
  return ReadImageFacts(stream, size, taken);
}

TEST(ImageFactsTest, SizeOfEveryFormatFromItsHeader) {
  static const struct {
    const char* format;
    std::string bytes;
    int width, height;
  } cases[] = {
      {"jpeg", Jpeg(640, 480), 640, 480},
      {"png", Png(300, 7), 300, 7},
      {"gif", Gif(1, 65535), 1, 65535},
      {"bmp", Bmp(33, 21), 33, 21},
      {"webp", Webp(5000, 16), 5000, 16},
      {"tiff", Tiff(3, 2, ""), 3, 2},
      {"text", "GIF is not a picture", 0, 0},
      {"empty", "", 0, 0},
      {"cut png", Png(300, 7).substr(0, 20), 0, 0},
  };
  for (const auto& c : cases) {
    const ImageFacts facts = Read(c.bytes);
    EXPECT_EQ(facts.width, c.width) << c.format;
    EXPECT_EQ(facts.height, c.height) << c.format;
    EXPECT_EQ(facts.taken, "") << c.format;
  }
}

TEST(ImageFactsTest, DateTakenFromExifOfJpegAndTiff) {
  EXPECT_EQ(Read(Jpeg(8, 8, "2019:07:14 18:30:05")).taken, "2019/07/14 18:30:05");
  EXPECT_EQ(Read(Jpeg(8, 8, "2019:07:14 18:30:05")).width, 8);
  const ImageFacts tiff = Read(Tiff(4, 3, "2001:02:03 04:05:06"));
  EXPECT_EQ(tiff.taken, "2001/02/03 04:05:06");
  EXPECT_EQ(tiff.width, 4);
  // Only what is asked for is read.
  EXPECT_EQ(Read(Jpeg(8, 8, "2019:07:14 18:30:05"), false, true).width, 0);
  EXPECT_EQ(Read(Jpeg(8, 8, "2019:07:14 18:30:05"), true, false).taken, "");
  // A blank date, as cameras without a clock write it, is absent.
  EXPECT_EQ(Read(Jpeg(8, 8, "    :  :     :  :  ")).taken, "");
}

// Orientations 5 to 8 turn the picture a quarter: it is shown with width
// and height swapped.
TEST(ImageFactsTest, OrientationGivesTheSizeAsShown) {
  static const struct {
    const char* format;
    std::string bytes;
    int orientation, shown_width, shown_height;
  } cases[] = {
      {"jpeg 6", Jpeg(1024, 768, "2020:01:02 03:04:05", 6), 6, 768, 1024},
      {"jpeg 3", Jpeg(1024, 768, "2020:01:02 03:04:05", 3), 3, 1024, 768},
      {"jpeg none", Jpeg(1024, 768), 0, 1024, 768},
      {"jpeg 9", Jpeg(1024, 768, "2020:01:02 03:04:05", 9), 0, 1024, 768},
      {"png 8", Png(1024, 768, ExifBlock("2020:01:02 03:04:05", 8)), 8, 768, 1024},
      {"tiff 5", Tiff(4, 3, "", 5), 5, 3, 4},
  };
  for (const auto& c : cases) {
    const ImageFacts facts = Read(c.bytes);
    EXPECT_EQ(facts.orientation, c.orientation) << c.format;
    EXPECT_EQ(facts.width, c.shown_width) << c.format;
    EXPECT_EQ(facts.height, c.shown_height) << c.format;
    EXPECT_EQ(facts.stored_width, std::string(c.format) == "tiff 5" ? 4 : 1024) << c.format;
    EXPECT_EQ(facts.stored_height, std::string(c.format) == "tiff 5" ? 3 : 768) << c.format;
  }
  EXPECT_EQ(Read(Png(8, 8, ExifBlock("2020:01:02 03:04:05", 8))).taken, "2020/01/02 03:04:05");
}

// Headers that are no picture, however they lie, give no size and are read
// within their bytes: a Huffman table of 16 counts of 255 (an old header
// reader wrote past its tables on it), sizes of 0 and beyond an int.
TEST(ImageFactsTest, MalformedHeadersGiveNoSize) {
  static const struct {
    const char* format;
    std::string bytes;
  } cases[] = {
      {"jpeg huffman",
       "\xFF\xD8\xFF\xC4" + Be16(19) + std::string(1, '\0') + std::string(16, '\xFF')},
      {"jpeg cut", Jpeg(640, 480).substr(0, 30)},
      {"jpeg 0 wide", Jpeg(0, 480)},
      {"png 2^31", Png(0x80000000u, 7)},
      {"bmp negative width", Bmp(0xFFFFFFF0u, 21)},
      {"bmp unknown header", Bmp(33, 21).replace(14, 4, Le32(41))},
      {"gif cut", Gif(5, 5).substr(0, 8)},
  };
  for (const auto& c : cases) {
    const ImageFacts facts = Read(c.bytes);
    EXPECT_EQ(facts.width, 0) << c.format;
    EXPECT_EQ(facts.height, 0) << c.format;
  }
}

TEST(ImageFactsTest, ExifDateTimeNeedsItsWholeForm) {
  EXPECT_EQ(ExifDateTime("2024:12:31 23:59:59"), "2024/12/31 23:59:59");
  EXPECT_EQ(ExifDateTime("2024:12:31 23:59:59 extra"), "2024/12/31 23:59:59");
  EXPECT_EQ(ExifDateTime("2024-12-31 23:59:59"), "");
  EXPECT_EQ(ExifDateTime("2024:12:31 23:59"), "");
  EXPECT_EQ(ExifDateTime("2024:12:3x 23:59:59"), "");
}

// A stream whose reads fail after its first bytes.
class FailingStream : public MemoryStream {
 public:
  using MemoryStream::MemoryStream;
  size_t Read(void* buffer, size_t count) override {
    if (Position() > 0) throw IoError(23);
    return MemoryStream::Read(buffer, std::min<size_t>(count, 4));
  }
};

TEST(ImageFactsTest, AFailingReadIsRaised) {
  FailingStream stream(Png(300, 7));
  EXPECT_THROW(ReadImageFacts(stream, true, true), IoError);
}

}  // namespace
}  // namespace catalix
