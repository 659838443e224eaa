// What a listing keeps of a directory's entries, the same for every
// FileSystem: names that are not hidden and that a list line can hold, and
// for files one item per pattern of the masks that the name matches.
#pragma once

#include <cstddef>
#include <string_view>
#include <vector>

namespace catalix {

// True when `name` matches the wildcard `pattern` ("*" any run, "?" one
// character, ASCII case ignored, a pattern ending in ".*" also matching the
// name without a dot).
bool MatchesMask(std::string_view name, std::string_view pattern);

// A name beginning with "." is hidden and not listed. (A name with a
// backslash or a control character in it is listed by its marked host name:
// platform/host_name.h.)
inline bool IsListedName(std::string_view name) { return !name.empty() && name[0] != '.'; }

// The patterns of `masks`, separated by ";" (views into `masks`).
std::vector<std::string_view> SplitMasks(std::string_view masks);

// How many of `patterns` the file name `name` matches: the number of items
// the file gives in a listing. An empty pattern matches nothing.
inline size_t CountMaskMatches(std::string_view name,
                               const std::vector<std::string_view>& patterns) {
  size_t matches = 0;
  for (const std::string_view pattern : patterns)
    matches +=
        pattern == "*.*" || pattern == "*" || (!pattern.empty() && MatchesMask(name, pattern));
  return matches;
}

}  // namespace catalix
