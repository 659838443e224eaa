#include "media/picture_headers.h"

// clang-format off
#include <cstdio>
#include <jpeglib.h>
// clang-format on
#include <gif_lib.h>
#include <png.h>
#include <tiffio.h>
#include <webp/decode.h>

#include <climits>
#include <csetjmp>
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "media/exif_block.h"
#include "media/image_facts.h"

namespace catalix {

namespace {

// The libraries report a fatal error by a call that must not return: it
// jumps back to the setjmp of the reading function. Those functions hold
// no object with a destructor between setjmp and the jump.

// --- JPEG -----------------------------------------------------------------

struct JpegError {
  jpeg_error_mgr manager;
  std::jmp_buf jump;
};

void JpegErrorExit(j_common_ptr info) {
  std::longjmp(reinterpret_cast<JpegError*>(info->err)->jump, 1);
}
void JpegSilent(j_common_ptr) {}

struct JpegSource {
  jpeg_source_mgr manager;
  HeaderReader* reader;
  JOCTET buffer[4096];
};

void JpegInit(j_decompress_ptr) {}
void JpegTerm(j_decompress_ptr) {}

boolean JpegFill(j_decompress_ptr info) {
  auto* source = reinterpret_cast<JpegSource*>(info->src);
  size_t n = source->reader->Read(source->buffer, sizeof source->buffer);
  if (n == 0) {  // the end: an end-of-image marker, as libjpeg's own sources do
    source->buffer[0] = 0xFF;
    source->buffer[1] = JPEG_EOI;
    n = 2;
  }
  source->manager.next_input_byte = source->buffer;
  source->manager.bytes_in_buffer = n;
  return TRUE;
}

void JpegSkip(j_decompress_ptr info, long count) {
  auto* source = reinterpret_cast<JpegSource*>(info->src);
  if (count <= 0) return;
  const auto n = static_cast<size_t>(count);
  if (n <= source->manager.bytes_in_buffer) {
    source->manager.next_input_byte += n;
    source->manager.bytes_in_buffer -= n;
    return;
  }
  HeaderReader& reader = *source->reader;
  reader.Seek(reader.position() + static_cast<int64_t>(n - source->manager.bytes_in_buffer));
  source->manager.bytes_in_buffer = 0;
}

// The APP1 marker that holds EXIF, among those libjpeg kept.
jpeg_saved_marker_ptr ExifMarker(j_decompress_ptr info) {
  for (jpeg_saved_marker_ptr m = info->marker_list; m; m = m->next)
    if (m->marker == JPEG_APP0 + 1 && m->data_length >= 6 &&
        std::memcmp(m->data, "Exif\0\0", 6) == 0)
      return m;
  return nullptr;
}

bool JpegRead(jpeg_decompress_struct& info, JpegSource& source, bool exif, PictureHeader& out) {
  auto& error = *reinterpret_cast<JpegError*>(info.err);
  if (setjmp(error.jump)) return false;
  jpeg_create_decompress(&info);
  info.src = &source.manager;
  if (exif) jpeg_save_markers(&info, JPEG_APP0 + 1, 0xFFFF);
  if (jpeg_read_header(&info, TRUE) != JPEG_HEADER_OK) return false;
  if (info.image_width > INT_MAX || info.image_height > INT_MAX) return false;
  out.width = static_cast<int>(info.image_width);
  out.height = static_cast<int>(info.image_height);
  return true;
}

// --- PNG ------------------------------------------------------------------

void PngError(png_structp png, png_const_charp) { png_longjmp(png, 1); }
void PngWarning(png_structp, png_const_charp) {}

void PngRead(png_structp png, png_bytep data, size_t length) {
  auto* reader = static_cast<HeaderReader*>(png_get_io_ptr(png));
  if (reader->Read(data, length) != length) png_error(png, "short");
}

bool PngInfo(png_structp png, png_infop info, bool exif, PictureHeader& out) {
  if (setjmp(png_jmpbuf(png))) return false;
  // Only the header and the EXIF block count: libpng passes over the rest of
  // the chunks before the picture data (colour profiles, texts) unread.
  png_set_keep_unknown_chunks(png, PNG_HANDLE_CHUNK_NEVER, nullptr, -1);
  if (exif)
    png_set_keep_unknown_chunks(png, PNG_HANDLE_CHUNK_AS_DEFAULT,
                                reinterpret_cast<png_const_bytep>("eXIf"), 1);
  png_read_info(png, info);
  const png_uint_32 width = png_get_image_width(png, info);
  const png_uint_32 height = png_get_image_height(png, info);
  if (width > INT_MAX || height > INT_MAX) return false;
  out.width = static_cast<int>(width);
  out.height = static_cast<int>(height);
  png_uint_32 exif_size = 0;
  png_bytep exif_data = nullptr;
  if (exif && png_get_eXIf_1(png, info, &exif_size, &exif_data) && exif_data)
    out.exif.assign(reinterpret_cast<const char*>(exif_data), exif_size);
  return true;
}

// --- GIF ------------------------------------------------------------------

int GifRead(GifFileType* gif, GifByteType* data, int length) {
  return static_cast<int>(
      static_cast<HeaderReader*>(gif->UserData)->Read(data, static_cast<size_t>(length)));
}

// --- TIFF -----------------------------------------------------------------

HeaderReader& TiffReader(thandle_t handle) { return *static_cast<HeaderReader*>(handle); }
tmsize_t TiffRead(thandle_t handle, void* data, tmsize_t size) {
  return static_cast<tmsize_t>(TiffReader(handle).Read(data, static_cast<size_t>(size)));
}
tmsize_t TiffWrite(thandle_t, void*, tmsize_t) { return -1; }
toff_t TiffSeek(thandle_t handle, toff_t offset, int whence) {
  HeaderReader& reader = TiffReader(handle);
  int64_t base = 0;
  if (whence == SEEK_CUR) base = reader.position();
  if (whence == SEEK_END) base = reader.size();
  reader.Seek(base + static_cast<int64_t>(offset));
  return static_cast<toff_t>(reader.position());
}
int TiffClose(thandle_t) { return 0; }
toff_t TiffSize(thandle_t handle) { return static_cast<toff_t>(TiffReader(handle).size()); }
int TiffMap(thandle_t, void**, toff_t*) { return 0; }
void TiffUnmap(thandle_t, void*, toff_t) {}

uint32_t Le(const unsigned char* p, int bytes) {
  uint32_t value = 0;
  for (int i = bytes - 1; i >= 0; --i) value = value << 8 | p[i];
  return value;
}

}  // namespace

bool JpegHeader(HeaderReader& reader, bool exif, PictureHeader& out) {
  JpegError error;
  jpeg_decompress_struct info;
  info.err = jpeg_std_error(&error.manager);
  error.manager.error_exit = JpegErrorExit;
  error.manager.output_message = JpegSilent;
  JpegSource source;
  source.manager.init_source = JpegInit;
  source.manager.fill_input_buffer = JpegFill;
  source.manager.skip_input_data = JpegSkip;
  source.manager.resync_to_restart = jpeg_resync_to_restart;
  source.manager.term_source = JpegTerm;
  source.manager.bytes_in_buffer = 0;
  source.manager.next_input_byte = nullptr;
  source.reader = &reader;
  reader.Seek(0);
  const bool ok = JpegRead(info, source, exif, out);
  // The EXIF block counts even where the header failed behind it.
  if (const jpeg_saved_marker_ptr m = exif ? ExifMarker(&info) : nullptr)
    out.exif.assign(reinterpret_cast<const char*>(m->data), m->data_length);
  jpeg_destroy_decompress(&info);
  return ok;
}

bool PngHeader(HeaderReader& reader, bool exif, PictureHeader& out) {
  png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, PngError, PngWarning);
  if (!png) return false;
  png_infop info = png_create_info_struct(png);
  reader.Seek(0);
  png_set_read_fn(png, &reader, PngRead);
  const bool ok = info && PngInfo(png, info, exif, out);
  png_destroy_read_struct(&png, info ? &info : nullptr, nullptr);
  return ok;
}

bool GifHeader(HeaderReader& reader, PictureHeader& out) {
  reader.Seek(0);
  int error = 0;
  GifFileType* gif = DGifOpen(&reader, GifRead, &error);
  if (!gif) return false;
  out.width = gif->SWidth;
  out.height = gif->SHeight;
  DGifCloseFile(gif, &error);
  return true;
}

// A file header of 14 bytes, then the size of the picture's header and in
// it the width and height: 16 bits each in the oldest form (12 bytes), 32
// bits in the others, the height negative for a picture stored top down.
bool BmpHeader(HeaderReader& reader, PictureHeader& out) {
  unsigned char bytes[26];
  reader.Seek(0);
  if (reader.Read(bytes, sizeof bytes) != sizeof bytes || bytes[0] != 'B' || bytes[1] != 'M')
    return false;
  const uint32_t header = Le(bytes + 14, 4);
  int64_t width = 0, height = 0;
  if (header == 12) {
    width = Le(bytes + 18, 2);
    height = Le(bytes + 20, 2);
  } else if (header == 40 || header == 52 || header == 56 || header == 108 || header == 124) {
    width = static_cast<int32_t>(Le(bytes + 18, 4));
    height = std::llabs(static_cast<int32_t>(Le(bytes + 22, 4)));
  } else {
    return false;
  }
  if (width <= 0 || width > INT_MAX || height > INT_MAX) return false;
  out.width = static_cast<int>(width);
  out.height = static_cast<int>(height);
  return true;
}

// libwebp reads the size from the first chunks; those before the picture's
// own (an ICC profile) can take some room, so a larger start is tried when
// the first does not do.
bool WebpHeader(HeaderReader& reader, PictureHeader& out) {
  for (const size_t length : {size_t{4096}, size_t{256 * 1024}}) {
    std::string head(length, '\0');
    reader.Seek(0);
    head.resize(reader.Read(head.data(), head.size()));
    if (WebPGetInfo(reinterpret_cast<const uint8_t*>(head.data()), head.size(), &out.width,
                    &out.height))
      return true;
    if (head.size() < length) return false;  // the whole file did not do
  }
  return false;
}

bool TiffHeader(HeaderReader& reader, bool size, bool facts, PictureHeader& out) {
  static const bool quiet = (TIFFSetErrorHandler(nullptr), TIFFSetWarningHandler(nullptr), true);
  (void)quiet;
  reader.Seek(0);
  // "m": no mapping; the first directory holds what is read.
  TIFF* tiff = TIFFClientOpen("image", "rm", &reader, TiffRead, TiffWrite, TiffSeek, TiffClose,
                              TiffSize, TiffMap, TiffUnmap);
  if (!tiff) return false;
  uint32_t width = 0, height = 0;
  uint16_t orientation = 0;
  const bool found = TIFFGetField(tiff, TIFFTAG_IMAGEWIDTH, &width) == 1 &&
                     TIFFGetField(tiff, TIFFTAG_IMAGELENGTH, &height) == 1 && width <= INT_MAX &&
                     height <= INT_MAX;
  if (size && found) {
    out.width = static_cast<int>(width);
    out.height = static_cast<int>(height);
  }
  if (facts && TIFFGetField(tiff, TIFFTAG_ORIENTATION, &orientation) == 1 && orientation >= 1 &&
      orientation <= 8)
    out.orientation = orientation;
  toff_t exif = 0;
  if (facts && TIFFGetField(tiff, TIFFTAG_EXIFIFD, &exif) == 1 &&
      TIFFReadEXIFDirectory(tiff, exif) == 1) {
    char* text = nullptr;
    if (TIFFGetField(tiff, EXIFTAG_DATETIMEORIGINAL, &text) == 1 && text)
      out.taken = ExifDateTime(text);
  }
  TIFFClose(tiff);
  return found;
}

}  // namespace catalix
