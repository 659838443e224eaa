/*
 * Joins the include masks into one string for a directory listing and tests text against the
 * exclusions by plain substring search.
 */
#include "tags/filters.h"

namespace catalix {

std::string SetFileMask(const TJobSettings& settings) {
  if (settings.mask1box.empty()) return "*.*";
  std::string masks;
  for (const std::string& mask : settings.mask1box) masks.append(mask).append(";");
  // Drops the last ";"; the early return guarantees at least one.
  masks.pop_back();
  return masks;
}

bool SetExclu(const TJobSettings& settings, const std::string& text) {
  for (const std::string& entry : settings.excl1box)
    if (!entry.empty() && text.find(entry) != std::string::npos) return false;
  return true;
}

}  // namespace catalix
