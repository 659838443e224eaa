/*
 * Keeps JPEG thumbnails in a subfolder beside the pictures and answers with their width and
 * height. ThumbnailOf reuses a stored thumbnail whose time and width hold up, and otherwise makes
 * and stores a new one; RemoveStaleThumbnails goes the other way, from the stored names back to
 * the pictures. Nothing is kept in memory between calls, so names and file times alone link the
 * two.
 */
#include "tags/thumbnail_cache.h"

#include <charconv>

#include "media/image_facts.h"
#include "media/thumbnail.h"
#include "platform/errors.h"

namespace catalix {

namespace {

// The thumbnails' size: the job's, a positive whole number; 200 otherwise.
int ThumbSize(const TJobSettings& job) {
  int size = 0;
  const char* end = job.thumbsize.data() + job.thumbsize.size();
  if (std::from_chars(job.thumbsize.data(), end, size).ec != std::errc{} || size <= 0) return 200;
  return size;
}

std::string ThumbFolderOf(const std::string& folder) {
  return folder + '\\' + std::string(kThumbFolder);
}

}  // namespace

ThumbFacts ThumbnailOf(FileSystem& fs, const TJobSettings& job, const std::string& picture) {
  const size_t slash = picture.rfind('\\');
  if (slash == std::string::npos) return {};
  const std::string folder = ThumbFolderOf(picture.substr(0, slash));
  const std::string thumb = folder + '\\' + ThumbName(std::string_view(picture).substr(slash + 1));
  const std::optional<FileFacts> made = fs.GetFacts(thumb);
  const std::optional<FileFacts> original = fs.GetFacts(picture);
  // Both times must be known, and equal times count as up to date.
  if (made && original && made->time_valid && original->time_valid &&
      made->dos_time >= original->dos_time) {
    const std::unique_ptr<ByteStream> stream = fs.OpenStream(thumb);
    const ImageFacts facts = ReadImageFacts(*stream, true, false);
    // A stored file that yields no width falls through and is made anew.
    if (facts.width > 0) return {facts.width, facts.height};
  }
  Thumbnail thumbnail;
  {
    const std::unique_ptr<ByteStream> stream = fs.OpenStream(picture);
    thumbnail = MakeThumbnail(*stream, ThumbSize(job));
  }
  if (thumbnail.jpeg.empty()) return {};
  try {
    fs.MakeFolder(folder);
    fs.ReplaceFile(thumb, thumbnail.jpeg);
  } catch (const IoError&) {
    return {};
  }
  return {thumbnail.width, thumbnail.height};
}

void RemoveStaleThumbnails(FileSystem& fs, const std::string& folder) {
  std::vector<std::string> thumbs;
  try {
    thumbs = fs.ListFiles(ThumbFolderOf(folder), "*.jpg");
  } catch (const IoError&) {
    return;
  }
  for (const std::string& thumb : thumbs) {
    // Undoes ThumbName: "a.png.jpg" gives "a.png"; the mask ensures the four characters are there.
    const std::string picture = thumb.substr(0, thumb.size() - 4);
    if (!fs.GetFactsIn(folder, picture)) fs.RemoveFile(ThumbFolderOf(folder) + '\\' + thumb);
  }
}

}  // namespace catalix
