// Include masks and exclusions.
#pragma once

#include <string>

#include "settings/job_settings.h"

namespace catalix {

// The mask string of a directory listing: the entries of `mask1box` joined
// with ";", or "*.*" when there are none.
std::string SetFileMask(const TJobSettings& settings);

// True when `text` contains none of the entries of `excl1box` (case
// significant; an empty entry never matches): the entry stays in the list.
bool SetExclu(const TJobSettings& settings, const std::string& text);

}  // namespace catalix
