// The path from the folder a list is written in to an entry's folder, so that
// a relative link in a list written anywhere leads to the entry.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "settings/job_settings.h"

namespace catalix {

// The folder of the entry at `path` (below drive `drive`) as seen from the
// folder of the list its line goes into (with a list in every folder, that
// folder itself; otherwise the folder of `singlename`): ".." and
// `separator` for each step up, then each name down followed by
// `separator`; "" in the list's own folder. Where the two share no drive
// (a list named without one, or on another drive), the path from the start
// directory (RelativePath) stands in.
std::string ListRelativePath(const TJobSettings& settings, std::string_view drive,
                             std::string_view path, char separator);

// The names of a path below a drive, "." dropped and ".." taking the name
// before it away (never above the drive).
std::vector<std::string_view> NamesOf(std::string_view path);
// True when the list `singlename` is named on drive `drive`.
bool ListOnDrive(const TJobSettings& settings, std::string_view drive);
// The names of the folder of `singlename` below its drive.
std::vector<std::string_view> ListFolderNames(const TJobSettings& settings);

}  // namespace catalix
