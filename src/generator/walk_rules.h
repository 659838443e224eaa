// The rule that decides which subdirectories a tree run walks into, shared by
// the run itself and by the read-ahead that must foresee its walk.
#pragma once

#include <cstdint>
#include <string_view>

namespace catalix {

// True when the subdirectory `name` of a directory at `level` is walked: a
// name with a "." among its first two characters is not, nor a level beyond
// `maxlev` (unless that is 0).
inline bool WalkableSubdir(std::string_view name, int level, int32_t maxlev) {
  if (name.find('.') < 2) return false;
  return maxlev == 0 || maxlev >= level + 1;
}

}  // namespace catalix
