// How the generator names what it hands to the tag engine: the drive letter
// and path of the start directory, and a file name split into name and ext.
#pragma once

#include <string>
#include <string_view>

namespace catalix {

// The drive of a start directory "C:\music": its first character ("C").
std::string StartDrive(std::string_view startfrom);
// The path below the drive: everything after the first two characters
// ("\music"; empty for a drive root "C:").
std::string StartPath(std::string_view startfrom);

// A file name split at its last dot, the dot dropped: "song.live.mp3" gives
// "song.live" and "mp3"; ".profile" gives "" and "profile"; "README" gives
// "README" and "". The parts are views into the name that was split.
struct FileNameParts {
  std::string_view name;
  std::string_view ext;
};
inline FileNameParts SplitFileName(std::string_view file_name) {
  const size_t dot = file_name.rfind('.');
  if (dot == std::string_view::npos) return {file_name, {}};
  return {file_name.substr(0, dot), file_name.substr(dot + 1)};
}

}  // namespace catalix
