// The rule that decides which subdirectories a tree run walks into, shared by
// the run itself and by the read-ahead that must foresee its walk.
#pragma once

#include <cstdint>

#include "platform/file_system.h"

namespace catalix {

// True when a subdirectory of a directory at `level` lies within `maxlev`
// (0: no limit).
inline bool WithinLevelLimit(int level, int32_t maxlev) { return maxlev == 0 || maxlev >= level + 1; }

// True when the subdirectory `sub` of a directory at `level` is walked: a
// link to a directory is not, nor a hidden name ("." and ".." among them),
// nor a level beyond `maxlev` (unless that is 0). A name with a dot further
// on ("R.E.M.", "v1.2") is walked like any other.
inline bool WalkableSubdir(const Subdir& sub, int level, int32_t maxlev) {
  if (sub.link || sub.name.empty() || sub.name[0] == '.') return false;
  return WithinLevelLimit(level, maxlev);
}

}  // namespace catalix
