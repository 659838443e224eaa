// Expansion of title and footer lines: the directory the list belongs to,
// the counter reached and the list's level, in plain or comment form.
#pragma once

#include <cstdint>
#include <string>

#include "settings/job_settings.h"

namespace catalix {

// Reads `tagscomm` (comment form "<!--<TAG>-->") and `slash2` of `settings`.
std::string FooterTag(const TJobSettings& settings, std::string line, const std::string& drive,
                      const std::string& path, int32_t counter, int level);

}  // namespace catalix
