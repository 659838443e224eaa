// The thumbnails of a gallery: a picture's thumbnail is a JPEG in the hidden
// folder .thumbs beside it (hidden, so never listed), at the size the job
// sets (`thumbsize`), made only when it is missing or older than the
// picture, and removed once its picture is gone from a folder the run lists.
#pragma once

#include <string>
#include <string_view>

#include "platform/file_system.h"
#include "settings/job_settings.h"

namespace catalix {

inline constexpr std::string_view kThumbFolder = ".thumbs";

// The name of the thumbnail of the picture named `base` in .thumbs.
inline std::string ThumbName(std::string_view base) { return std::string(base) + ".jpg"; }

struct ThumbFacts {
  int width = 0, height = 0;  // 0: the file is no picture a thumbnail is made of
};

// The thumbnail of the picture `picture` (a full name): the one in .thumbs
// as it is when it is not older than the picture, otherwise made anew there.
// Throws what opening or reading the picture throws; a thumbnail that cannot
// be written (a folder that refuses it) gives none.
ThumbFacts ThumbnailOf(FileSystem& fs, const TJobSettings& job, const std::string& picture);

// Removes from `folder`\.thumbs the thumbnails whose picture is no longer in
// `folder`. Does nothing when there is no such folder.
void RemoveStaleThumbnails(FileSystem& fs, const std::string& folder);

}  // namespace catalix
