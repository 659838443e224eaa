/*
 * Tells a picture's format by its first bytes and hands the data to the matching library for the
 * size, the date taken or both. The libraries read through one HeaderReader, which serves small
 * reads from a chunk and keeps an exception from passing through C code. To them a failed read
 * looks like the end of the data; it is raised once they are done. They share the reader's
 * position, so each format's function seeks back to 0 first.
 */
#include "media/image_facts.h"

#include <libexif/exif-data.h>
#include <libexif/exif-loader.h>
#include <tiffio.h>
#include <webp/decode.h>

#include <algorithm>
#include <array>
#include <climits>
#include <cstring>
#include <exception>
#include <string_view>

#define STB_IMAGE_STATIC
#define STB_IMAGE_IMPLEMENTATION
#define STBI_NO_STDIO
#define STBI_NO_LINEAR
#define STBI_NO_HDR
#define STBI_ONLY_JPEG
#define STBI_ONLY_PNG
#define STBI_ONLY_GIF
#define STBI_ONLY_BMP
#if defined(__GNUC__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-function"
#pragma GCC diagnostic ignored "-Wsign-compare"
#pragma GCC diagnostic ignored "-Wconversion"
#pragma GCC diagnostic ignored "-Wshadow"
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"
#endif
#include <stb/stb_image.h>
#if defined(__GNUC__)
#pragma GCC diagnostic pop
#endif

namespace catalix {

namespace {

// The bytes of the stream read ahead in chunks, for the many small reads of
// a header parser. A failed read is kept and ends the data; Rethrow raises it.
class HeaderReader {
 public:
  // A failing Size does not throw here: the size stays 0 and AtEnd is true, so reads give nothing
  // until Rethrow raises the failure.
  explicit HeaderReader(ByteStream& stream) : stream_(stream) {
    try {
      size_ = stream_.Size();
    } catch (...) {
      failure_ = std::current_exception();
    }
  }

  int64_t size() const { return size_; }
  int64_t position() const { return position_; }
  // Clamping keeps position_ within 0 and size_, so the amount left, which Fill computes, is never
  // negative.
  void Seek(int64_t position) { position_ = std::clamp<int64_t>(position, 0, size_); }
  bool AtEnd() const { return position_ >= size_ || failure_; }

  size_t Read(void* out, size_t count) {
    auto* to = static_cast<char*>(out);
    size_t done = 0;
    while (done < count && !AtEnd()) {
      // Refills when the position lies outside the chunk, on either side. Reading 5000 bytes from
      // the start of a large file takes 4096 from the first chunk and 904 from the second.
      if (position_ < start_ || position_ >= start_ + static_cast<int64_t>(buffered_))
        if (!Fill()) break;
      const auto at = static_cast<size_t>(position_ - start_);
      const size_t n = std::min(count - done, buffered_ - at);
      std::memcpy(to + done, buffer_.data() + at, n);
      done += n;
      position_ += static_cast<int64_t>(n);
    }
    return done;
  }

  void Rethrow() const {
    if (failure_) std::rethrow_exception(failure_);
  }

 private:
  // Headers are small: most pictures need one read of a chunk. It is held
  // in the object, so that a picture allocates no buffer.
  static constexpr int64_t kChunk = 4096;

  bool Fill() {
    start_ = position_;
    const auto want = static_cast<size_t>(std::min(kChunk, size_ - position_));
    buffered_ = 0;
    try {
      stream_.Seek(start_);
      // A stream may give fewer bytes than asked, so reading goes on until the chunk is full or
      // the data ends.
      while (buffered_ < want) {
        const size_t n = stream_.Read(buffer_.data() + buffered_, want - buffered_);
        if (n == 0) break;
        buffered_ += n;
      }
      if (buffered_ == 0) size_ = position_;  // the file shrank since it was opened
      return buffered_ > 0;
    } catch (...) {
      failure_ = std::current_exception();
      // Drops a partly read chunk, so that buffered_ counts no bytes of a failed fill.
      buffered_ = 0;
      return false;
    }
  }

  // Not owned; the stream must outlive the reader.
  ByteStream& stream_;
  int64_t size_ = 0;
  int64_t position_ = 0;
  // buffer_ holds the stream's bytes from start_ up to start_ + buffered_; with buffered_ at 0 its
  // contents mean nothing.
  int64_t start_ = 0;
  std::array<char, kChunk> buffer_;
  size_t buffered_ = 0;
  std::exception_ptr failure_;
};

// kJpeg stands apart from kStb because a JPEG file can also give a date, though its size comes
// from stb_image too.
enum class Format { kOther, kStb, kWebp, kTiff, kJpeg };

Format FormatOf(std::string_view head) {
  auto starts = [&](std::string_view magic) { return head.substr(0, magic.size()) == magic; };
  if (starts("\xFF\xD8\xFF")) return Format::kJpeg;
  if (starts("\x89PNG\r\n\x1A\n") || starts("GIF87a") || starts("GIF89a") || starts("BM"))
    return Format::kStb;
  // The length test must come first: substr(8, 4) throws when the head is shorter than 8 bytes.
  if (head.size() >= 12 && starts("RIFF") && head.substr(8, 4) == "WEBP") return Format::kWebp;
  // The explicit length keeps the zero byte in the magic, where a plain literal would end early.
  if (starts(std::string_view("II*\0", 4)) || starts(std::string_view("MM\0*", 4)))
    return Format::kTiff;
  return Format::kOther;
}

// stb_image's reads, served by the header reader.
int StbRead(void* user, char* data, int size) {
  return static_cast<int>(static_cast<HeaderReader*>(user)->Read(data, static_cast<size_t>(size)));
}
void StbSkip(void* user, int n) {
  auto* reader = static_cast<HeaderReader*>(user);
  // stb_image passes a negative n to give bytes back, which moves the position backward.
  reader->Seek(reader->position() + n);
}
int StbEof(void* user) { return static_cast<HeaderReader*>(user)->AtEnd() ? 1 : 0; }

void StbSize(HeaderReader& reader, ImageFacts& facts) {
  static const stbi_io_callbacks callbacks = {StbRead, StbSkip, StbEof};
  reader.Seek(0);
  int width = 0, height = 0, components = 0;
  if (stbi_info_from_callbacks(&callbacks, &reader, &width, &height, &components) == 1) {
    facts.width = width;
    facts.height = height;
  }
}

// libwebp reads the size from the first chunks; those before the picture's
// own (an ICC profile) can take some room, so a larger start is tried when
// the first does not do.
void WebpSize(HeaderReader& reader, ImageFacts& facts) {
  for (const size_t length : {size_t{4096}, size_t{256 * 1024}}) {
    std::string head(length, '\0');
    reader.Seek(0);
    // Cut to what was really read, so that libwebp sees no padding and the length test below can
    // tell that the file has ended.
    head.resize(reader.Read(head.data(), head.size()));
    int width = 0, height = 0;
    if (WebPGetInfo(reinterpret_cast<const uint8_t*>(head.data()), head.size(), &width, &height)) {
      facts.width = width;
      facts.height = height;
      return;
    }
    if (head.size() < length) return;  // the whole file did not do
  }
}

// libexif is fed the file's start until it has the EXIF block (or knows
// there is none); the block sits among the first markers of a JPEG file.
void JpegTaken(HeaderReader& reader, ImageFacts& facts) {
  constexpr int64_t kMaxHeader = 256 * 1024;
  ExifLoader* loader = exif_loader_new();
  if (!loader) return;
  reader.Seek(0);
  unsigned char chunk[4096];
  // At most 64 chunks of 4096 bytes are fed, so a file without EXIF data is not read to its end.
  while (reader.position() < kMaxHeader) {
    const size_t n = reader.Read(chunk, sizeof chunk);
    if (n == 0 || !exif_loader_write(loader, chunk, static_cast<unsigned int>(n))) break;
  }
  // The loaded data is an object of its own, so the loader can be released before the entry is
  // looked up.
  ExifData* data = exif_loader_get_data(loader);
  exif_loader_unref(loader);
  if (!data) return;
  if (ExifEntry* entry = exif_data_get_entry(data, EXIF_TAG_DATE_TIME_ORIGINAL);
      entry && entry->format == EXIF_FORMAT_ASCII && entry->data) {
    // The entry need not end in a zero byte, so its size bounds the search. ExifDateTime copies
    // the text before exif_data_unref frees it.
    const auto* text = reinterpret_cast<const char*>(entry->data);
    facts.taken = ExifDateTime(std::string_view(text, strnlen(text, entry->size)));
  }
  exif_data_unref(data);
}

// libtiff's reads, served by the header reader; it writes nothing.
tmsize_t TiffRead(thandle_t handle, void* data, tmsize_t size) {
  return static_cast<tmsize_t>(
      static_cast<HeaderReader*>(handle)->Read(data, static_cast<size_t>(size)));
}
tmsize_t TiffWrite(thandle_t, void*, tmsize_t) { return -1; }
// A seek past the end returns the clamped position, which differs from the offset asked for.
// SEEK_SET keeps the base at 0.
toff_t TiffSeek(thandle_t handle, toff_t offset, int whence) {
  auto* reader = static_cast<HeaderReader*>(handle);
  int64_t base = 0;
  if (whence == SEEK_CUR) base = reader->position();
  if (whence == SEEK_END) base = reader->size();
  reader->Seek(base + static_cast<int64_t>(offset));
  return static_cast<toff_t>(reader->position());
}
// Nothing to close, as the stream belongs to the caller of ReadImageFacts.
int TiffClose(thandle_t) { return 0; }
toff_t TiffSize(thandle_t handle) {
  return static_cast<toff_t>(static_cast<HeaderReader*>(handle)->size());
}
int TiffMap(thandle_t, void**, toff_t*) { return 0; }
void TiffUnmap(thandle_t, void*, toff_t) {}

void TiffFacts(HeaderReader& reader, bool size, bool taken, ImageFacts& facts) {
  // libtiff's handlers are global to the process. The static clears them once, at the first TIFF
  // file, which silences libtiff's messages for every other user of it too.
  static const bool quiet = (TIFFSetErrorHandler(nullptr), TIFFSetWarningHandler(nullptr), true);
  (void)quiet;
  reader.Seek(0);
  // "m": no mapping; "h" is not used since the first directory holds the size.
  TIFF* tiff = TIFFClientOpen("image", "rm", &reader, TiffRead, TiffWrite, TiffSeek, TiffClose,
                              TiffSize, TiffMap, TiffUnmap);
  if (!tiff) return;
  uint32_t width = 0, height = 0;
  // Both sides are set or neither; a value above INT_MAX would not fit the int fields.
  if (size && TIFFGetField(tiff, TIFFTAG_IMAGEWIDTH, &width) == 1 &&
      TIFFGetField(tiff, TIFFTAG_IMAGELENGTH, &height) == 1 && width <= INT_MAX &&
      height <= INT_MAX) {
    facts.width = static_cast<int>(width);
    facts.height = static_cast<int>(height);
  }
  toff_t exif = 0;
  // The EXIF directory becomes the current one when read, so the size has to be fetched before
  // this step.
  if (taken && TIFFGetField(tiff, TIFFTAG_EXIFIFD, &exif) == 1 &&
      TIFFReadEXIFDirectory(tiff, exif) == 1) {
    char* text = nullptr;
    if (TIFFGetField(tiff, EXIFTAG_DATETIMEORIGINAL, &text) == 1 && text)
      facts.taken = ExifDateTime(text);
  }
  TIFFClose(tiff);
}

}  // namespace

std::string ExifDateTime(std::string_view exif) {
  static constexpr std::string_view kForm = "dddd:dd:dd dd:dd:dd";
  if (exif.size() < kForm.size()) return {};
  // A 'd' in the form takes a digit and any other character must match itself. Ranges are not
  // checked, so month 13 passes.
  for (size_t i = 0; i < kForm.size(); ++i) {
    const bool digit = exif[i] >= '0' && exif[i] <= '9';
    if (kForm[i] == 'd' ? !digit : exif[i] != kForm[i]) return {};
  }
  std::string out(exif.substr(0, kForm.size()));
  // Changes only the colons of the date; those of the time, at 13 and 16, stay.
  out[4] = out[7] = '/';
  return out;
}

ImageFacts ReadImageFacts(ByteStream& stream, bool size, bool taken) {
  HeaderReader reader(stream);
  char head_bytes[64];
  // This also fills the reader's first chunk, so going back to 0 needs no second read of the
  // stream.
  const std::string_view head(head_bytes, reader.Read(head_bytes, sizeof head_bytes));
  ImageFacts facts;
  switch (FormatOf(head)) {
    case Format::kJpeg:
      if (size) StbSize(reader, facts);
      if (taken) JpegTaken(reader, facts);
      break;
    case Format::kStb:
      if (size) StbSize(reader, facts);
      break;
    case Format::kWebp:
      if (size) WebpSize(reader, facts);
      break;
    case Format::kTiff: TiffFacts(reader, size, taken, facts); break;
    case Format::kOther: break;
  }
  // Comes before the return, so a failed read is not passed off as a file without a picture.
  reader.Rethrow();
  // A size with one side missing counts as none: 5 x 0 becomes 0 x 0.
  if (facts.width <= 0 || facts.height <= 0) facts.width = facts.height = 0;
  return facts;
}

}  // namespace catalix
