/*
 * Makes thumbnails through an entry looked up in a separate module, under the whole-file read
 * limit, and stores them through the file system.
 */
#include "media/thumbnail.h"

#include <memory>

#include "media/probe_stream.h"
#include "media/thumbnail_module.h"
#include "platform/loadable_module.h"

namespace catalix {

Thumbnail MakeThumbnail(ByteStream& stream, int size) {
  using Entry = decltype(&CatalixMakeThumbnail);
  // Looked up on the first call and kept for later ones.
  static const auto make =
      reinterpret_cast<Entry>(ModuleSymbol(kThumbnailModule, kThumbnailEntry));
  ProbeStream probe(stream, kBlockLimit);
  Thumbnail thumbnail;
  make(probe, size, thumbnail);
  if (probe.past_limit()) {
    thumbnail = Thumbnail();
    thumbnail.past_probe_limit = true;
  }
  return thumbnail;
}

Thumbnail WriteThumbnail(FileSystem& fs, const std::string& picture, const std::string& thumbnail,
                         int size) {
  Thumbnail made;
  {
    // The inner block closes the picture before the thumbnail is written.
    const std::unique_ptr<ByteStream> stream = fs.OpenStream(picture);
    made = MakeThumbnail(*stream, size);
  }
  if (!made.jpeg.empty()) fs.ReplaceFile(thumbnail, made.jpeg);
  return made;
}

}  // namespace catalix
