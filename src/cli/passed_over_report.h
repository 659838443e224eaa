// The report catalix-run prints after a run on what it passed over or wrote
// inexactly: the first entries by their host paths with the reason, then how
// many more there were.
#pragma once

#include <ostream>

#include "generator/run_observer.h"
#include "platform/posix_file_system.h"

namespace catalix {

// How many entries the report names one by one.
inline constexpr size_t kPassedOverNamed = 20;

// Prints the passed-over entries of `summary` to `out`, one a line
// ("catalix-run: /music/R.E.M./x: a link to a folder, not walked"), the
// first kPassedOverNamed of them, then a line with the count of the rest.
// True when one of them is a folder that could not be read, which fails
// the run.
bool PrintPassedOver(std::ostream& out, const PosixFileSystem& fs, const RunSummary& summary);

}  // namespace catalix
