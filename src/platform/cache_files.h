// The files of this user's cache of the program: $XDG_CACHE_HOME/catalix
// (~/.cache/catalix without it). A cache only saves work: a file that is
// missing, unreadable or cannot be written is no failure of its caller.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace catalix {

// True when CATALIX_DIGEST_CACHE is "1": runs keep the digests they make.
bool DigestCacheWanted();

// The bytes of the cache file `name`; nullopt when it is missing, cannot be
// read, is no regular file or holds more than `limit` bytes.
std::optional<std::string> ReadCacheFile(const std::string& name, size_t limit);

// Puts `bytes` in place of the cache file `name` whole (a hidden copy renamed
// over it), the folder made (rights 0700) where it is missing; false when
// that cannot be done.
bool ReplaceCacheFile(const std::string& name, std::string_view bytes);

}  // namespace catalix
