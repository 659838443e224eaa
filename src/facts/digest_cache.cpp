/*
 * Keeps the digests of file contents from one run to the next, so that an unchanged file need not
 * be read again. Entries are keyed by device, inode, size and the modification and change times.
 * DigestsOfFile asks Find first, and after a miss reads the file and may hand the result to Put.
 * ForThisUser loads the text that the constructor parses, and Save stores what Text makes of the
 * entries. The mutex guards the entries and the changed flag.
 */
#include "facts/digest_cache.h"

#include <sstream>

#include "platform/cache_files.h"

namespace catalix {

namespace {

constexpr std::string_view kHeader = "catalix digest cache 1";
constexpr const char* kFileName = "digests";
constexpr size_t kLimit = size_t{256} << 20;
// The hex length of each digest, in the order of Digest.
constexpr size_t kHexLength[] = {64, 40, 32, 8, 32};

bool IsHex(const std::string& text, size_t length) {
  if (text.size() != length) return false;
  for (const char c : text)
    if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return false;
  return true;
}

}  // namespace

// Lines are parsed into a local map that replaces the entries only at the end, so one bad line
// leaves the cache empty rather than half filled. A missing text or another header also gives an
// empty cache.
DigestCache::DigestCache(const std::optional<std::string>& text) {
  if (!text) return;
  std::istringstream in(*text);
  std::string line;
  if (!std::getline(in, line) || line != kHeader) return;
  std::map<Key, Entry> read;
  while (std::getline(in, line)) {
    std::istringstream fields(line);
    uint64_t device, inode;
    int64_t size, mtime, mtime_ns, ctime, ctime_ns;
    unsigned made;
    if (!(fields >> device >> inode >> size >> mtime >> mtime_ns >> ctime >> ctime_ns >> made) ||
        made == 0 || made >= (1u << static_cast<int>(Digest::kCount)))
      return;  // corrupt: nothing of it is taken
    Entry entry;
    entry.made = static_cast<DigestSet>(made);
    // Only the digests whose bit is set have a field, in bit order: a made of 5 (bits 0 and 2) is
    // followed by one of 64 hex digits and one of 32.
    for (int d = 0; d < static_cast<int>(Digest::kCount); ++d) {
      if (!(made & (1u << d))) continue;
      if (!(fields >> entry.digests.hex[d]) || !IsHex(entry.digests.hex[d], kHexLength[d])) return;
    }
    std::string rest;
    if (fields >> rest) return;
    read[{device, inode, size, mtime, mtime_ns, ctime, ctime_ns}] = std::move(entry);
  }
  entries_ = std::move(read);
}

std::shared_ptr<DigestCache> DigestCache::ForThisUser() {
  if (!DigestCacheWanted()) return nullptr;
  return std::make_shared<DigestCache>(ReadCacheFile(kFileName, kLimit));
}

// The lock is released before Text, which takes the same mutex and would otherwise deadlock. The
// flag is cleared before the text is made, so a Put that comes during the write sets it again for
// a later Save.
void DigestCache::Save() {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    if (!changed_) return;
    changed_ = false;
  }
  ReplaceCacheFile(kFileName, Text());  // a cache that cannot be kept costs a re-read, no more
}

std::optional<DigestCache::Key> DigestCache::KeyOf(const FileFacts& facts) {
  // An inode of 0 gives no key, so such a file is neither found nor kept.
  if (facts.inode == 0) return std::nullopt;
  return Key{facts.device, facts.inode, facts.size,     facts.mtime,
             facts.mtime_ns, facts.ctime, facts.ctime_ns};
}

bool DigestCache::Find(const FileFacts& facts, DigestSet wanted, FileDigests& out) const {
  const std::optional<Key> key = KeyOf(facts);
  if (!key) return false;
  std::lock_guard<std::mutex> lock(mutex_);
  const auto found = entries_.find(*key);
  // All wanted digests must be there: with made 3 and wanted 5 the common bits are 1, which is a
  // miss, and out stays untouched.
  if (found == entries_.end() || (found->second.made & wanted) != wanted) return false;
  for (int d = 0; d < static_cast<int>(Digest::kCount); ++d)
    if (wanted & (1u << d)) out.hex[d] = found->second.digests.hex[d];
  return true;
}

void DigestCache::Put(const FileFacts& facts, DigestSet made, const FileDigests& digests) {
  const std::optional<Key> key = KeyOf(facts);
  if (!key || made == 0) return;
  std::lock_guard<std::mutex> lock(mutex_);
  // New digests join those already held for the key: an entry with made 1 that is given 4 ends
  // with 5.
  Entry& entry = entries_[*key];
  for (int d = 0; d < static_cast<int>(Digest::kCount); ++d)
    if (made & (1u << d)) entry.digests.hex[d] = digests.hex[d];
  entry.made |= made;
  changed_ = true;
}

FileDigests DigestsOfFile(FileSystem& fs, const std::string& name, DigestSet wanted,
                          DigestCache* cache) {
  FileDigests digests;
  // The facts are taken before the read, to compare with those after it. Without a cache or facts
  // the digests are still made, but not kept.
  const std::optional<FileFacts> before = cache ? fs.GetFacts(name) : std::nullopt;
  if (before && cache->Find(*before, wanted, digests)) return digests;
  const std::unique_ptr<ByteStream> stream = fs.OpenStream(name);
  digests = ReadDigests(*stream, wanted);
  if (!before) return digests;
  // A file written meanwhile keeps no digest: its times moved on.
  const std::optional<FileFacts> after = fs.GetFacts(name);
  if (after && after->mtime == before->mtime && after->mtime_ns == before->mtime_ns &&
      after->ctime == before->ctime && after->ctime_ns == before->ctime_ns &&
      after->size == before->size)
    cache->Put(*before, wanted, digests);
  return digests;
}

// The order of the fields must match the one the constructor reads; a change to either needs the
// other, and a new header so that older text is refused.
std::string DigestCache::Text() const {
  std::lock_guard<std::mutex> lock(mutex_);
  std::string text(kHeader);
  text += '\n';
  for (const auto& [key, entry] : entries_) {
    const auto& [device, inode, size, mtime, mtime_ns, ctime, ctime_ns] = key;
    text += std::to_string(device) + ' ' + std::to_string(inode) + ' ' + std::to_string(size) +
            ' ' + std::to_string(mtime) + ' ' + std::to_string(mtime_ns) + ' ' +
            std::to_string(ctime) + ' ' + std::to_string(ctime_ns) + ' ' +
            std::to_string(entry.made);
    for (int d = 0; d < static_cast<int>(Digest::kCount); ++d)
      if (entry.made & (1u << d)) text.append(1, ' ').append(entry.digests.hex[d]);
    text += '\n';
  }
  return text;
}

}  // namespace catalix
