// ContentFacts: what a file's content tells (its digests, its MIME type,
// its picture facts), as a run's read-ahead finds them on its own threads ahead of the
// lines that take them.
#pragma once

#include <string>

#include "facts/file_digests.h"
#include "media/image_facts.h"

namespace catalix {

struct ContentFacts {
  DigestSet digested = 0;  // the digests made
  FileDigests digests;
  bool has_mime = false;
  std::string mime;
  bool has_image = false;  // the picture's size, orientation and date taken, parsed ahead
  ImageFacts image;
  bool has_thumb = false;  // the picture's thumbnail, made ahead (tags/thumbnail_cache.h)
  int thumb_width = 0, thumb_height = 0;
};

class ContentFactsAhead {
 public:
  virtual ~ContentFactsAhead() = default;
  // The content facts of the file `name` found ahead; nullptr when they were
  // not, and the caller reads the file itself. Valid until the next call.
  virtual const ContentFacts* FindContent(const std::string& name) = 0;
};

}  // namespace catalix
