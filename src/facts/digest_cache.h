// DigestCache: the digests of files made before, keyed by what changes when a
// file changes (device, inode, size, modification and status change times to
// the nanosecond), so that a nightly run reads only the files that changed.
// Its text is a header line naming its version, then one line per file; a
// text of another version, or one with a line that does not read back
// exactly, is ignored whole: a cache is never trusted beyond its own checks.
// Lookups and additions may come from several threads.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <tuple>

#include "facts/file_digests.h"
#include "platform/file_system.h"

namespace catalix {

class DigestCache {
 public:
  // The cache of `text` (nullopt or another version or a corrupt text: an
  // empty cache).
  explicit DigestCache(const std::optional<std::string>& text);

  // The cache file of this user when runs keep their digests
  // (platform/cache_files.h), else nullptr.
  static std::shared_ptr<DigestCache> ForThisUser();
  // Writes the cache back into the file it came from when it changed.
  void Save();

  // True and the digests of `wanted` into `out` when the file of `facts`,
  // unchanged, has them all.
  bool Find(const FileFacts& facts, DigestSet wanted, FileDigests& out) const;
  // Keeps the digests of `made` of the file of `facts`.
  void Put(const FileFacts& facts, DigestSet made, const FileDigests& digests);

  // The cache as text.
  std::string Text() const;

 private:
  using Key = std::tuple<uint64_t, uint64_t, int64_t, int64_t, int64_t, int64_t, int64_t>;
  struct Entry {
    DigestSet made = 0;
    FileDigests digests;
  };
  // A key only for facts that tell a file apart (an inode).
  static std::optional<Key> KeyOf(const FileFacts& facts);

  mutable std::mutex mutex_;
  std::map<Key, Entry> entries_;
  bool changed_ = false;
};

// The digests of `wanted` of the file `name`, from `cache` (may be null)
// when the file is unchanged, else read whole through `fs` (and kept in the
// cache when the file did not change while it was read). Throws what
// opening and reading the file throw.
FileDigests DigestsOfFile(FileSystem& fs, const std::string& name, DigestSet wanted,
                          DigestCache* cache);

}  // namespace catalix
