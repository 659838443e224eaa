/*
 * Both parts are cut at fixed offsets without looking for a colon; "C" has no path.
 */
#include "generator/name_parts.h"

namespace catalix {

std::string StartDrive(std::string_view startfrom) { return std::string(startfrom.substr(0, 1)); }

std::string StartPath(std::string_view startfrom) {
  return startfrom.size() <= 2 ? std::string() : std::string(startfrom.substr(2));
}

}  // namespace catalix
