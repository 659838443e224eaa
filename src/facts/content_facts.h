// ContentFacts: what a file's whole content tells (its digests, its MIME
// type), as a run's read-ahead finds them on its own threads ahead of the
// lines that take them.
#pragma once

#include <string>

#include "facts/file_digests.h"

namespace catalix {

struct ContentFacts {
  DigestSet digested = 0;  // the digests made
  FileDigests digests;
  bool has_mime = false;
  std::string mime;
};

class ContentFactsAhead {
 public:
  virtual ~ContentFactsAhead() = default;
  // The content facts of the file `name` found ahead; nullptr when they were
  // not, and the caller reads the file itself. Valid until the next call.
  virtual const ContentFacts* FindContent(const std::string& name) = 0;
};

}  // namespace catalix
