#include "generator/name_parts.h"

namespace catalix {

std::string StartDrive(std::string_view startfrom) { return std::string(startfrom.substr(0, 1)); }

std::string StartPath(std::string_view startfrom) {
  return startfrom.size() <= 2 ? std::string() : std::string(startfrom.substr(2));
}

FileNameParts SplitFileName(std::string_view file_name) {
  const size_t dot = file_name.rfind('.');
  if (dot == std::string_view::npos) return {file_name, {}};
  return {file_name.substr(0, dot), file_name.substr(dot + 1)};
}

}  // namespace catalix
