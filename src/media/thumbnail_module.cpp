#include "media/thumbnail_module.h"

#include <vips/vips.h>
#include <vips/vector.h>

#include <exception>
#include <memory>
#include <mutex>

namespace catalix {

namespace {

// libvips for one picture at a time on each of the run's threads: no cache
// of operations, no threads of its own, the loaders of the formats above.
void InitVips() {
  static std::once_flag once;
  std::call_once(once, [] {
    if (VIPS_INIT("catalix") != 0) return;
    // A damaged picture is no news to a run: libvips' warnings are dropped.
    g_log_set_handler(
        "VIPS", static_cast<GLogLevelFlags>(G_LOG_LEVEL_WARNING | G_LOG_LEVEL_MESSAGE),
        [](const gchar*, GLogLevelFlags, const gchar*, gpointer) {}, nullptr);
    vips_cache_set_max(0);
    vips_concurrency_set(1);
    // Orc's run-time code (Debian's 0.4.33) frees its compiled programs
    // without a lock, so pictures made on several threads at once corrupt
    // the heap now and then; libvips' plain C paths have no such state.
    vips_vector_set_enabled(FALSE);
    vips_block_untrusted_set(TRUE);
    vips_operation_block_set("VipsForeignLoad", TRUE);
    for (const char* loader : {"VipsForeignLoadJpeg", "VipsForeignLoadPng", "VipsForeignLoadSpng",
                               "VipsForeignLoadNsgif", "VipsForeignLoadGif", "VipsForeignLoadWebp",
                               "VipsForeignLoadTiff"})
      vips_operation_block_set(loader, FALSE);
  });
}

// libvips' reads and seeks, served by the caller's stream. A failed read is
// kept and libvips sees an error; the caller rethrows it.
struct Io {
  ByteStream& stream;
  std::exception_ptr failure;
};

gint64 IoRead(VipsSourceCustom*, void* buffer, gint64 length, gpointer user) {
  auto& io = *static_cast<Io*>(user);
  if (io.failure || length < 0) return -1;
  try {
    return static_cast<gint64>(io.stream.Read(buffer, static_cast<size_t>(length)));
  } catch (...) {
    io.failure = std::current_exception();
    return -1;
  }
}

gint64 IoSeek(VipsSourceCustom*, gint64 offset, int whence, gpointer user) {
  auto& io = *static_cast<Io*>(user);
  try {
    int64_t base = 0;
    if (whence == SEEK_CUR) base = io.stream.Position();
    if (whence == SEEK_END) base = io.stream.Size();
    if (base + offset < 0) return -1;
    io.stream.Seek(base + offset);
    return base + offset;
  } catch (...) {
    io.failure = std::current_exception();
    return -1;
  }
}

struct Unref {
  void operator()(gpointer object) const { g_object_unref(object); }
};
using Image = std::unique_ptr<VipsImage, Unref>;

// A picture with transparency is laid on white: JPEG holds no alpha.
Image Flattened(Image image) {
  if (!vips_image_hasalpha(image.get())) return image;
  VipsArrayDouble* white = vips_array_double_newv(1, 255.0);
  VipsImage* flat = nullptr;
  const int failed = vips_flatten(image.get(), &flat, "background", white, nullptr);
  vips_area_unref(VIPS_AREA(white));
  return failed ? nullptr : Image(flat);
}

void Encode(VipsImage* image, Thumbnail& out) {
  void* bytes = nullptr;
  size_t length = 0;
  if (vips_jpegsave_buffer(image, &bytes, &length, "Q", 85, "strip", TRUE, nullptr) != 0) return;
  out.jpeg.assign(static_cast<const char*>(bytes), length);
  g_free(bytes);
  out.width = vips_image_get_width(image);
  out.height = vips_image_get_height(image);
}

}  // namespace

}  // namespace catalix

void CatalixMakeThumbnail(catalix::ByteStream& stream, int size, catalix::Thumbnail& thumbnail) {
  using namespace catalix;
  InitVips();
  Io io{stream, nullptr};
  const std::unique_ptr<VipsSourceCustom, Unref> source(vips_source_custom_new());
  g_signal_connect(source.get(), "read", G_CALLBACK(IoRead), &io);
  g_signal_connect(source.get(), "seek", G_CALLBACK(IoSeek), &io);
  VipsImage* made = nullptr;
  if (vips_thumbnail_source(VIPS_SOURCE(source.get()), &made, size, "height", size, "size",
                            VIPS_SIZE_DOWN, nullptr) == 0) {
    if (const Image flat = Flattened(Image(made))) Encode(flat.get(), thumbnail);
  }
  vips_error_clear();
  if (io.failure) std::rethrow_exception(io.failure);
}
