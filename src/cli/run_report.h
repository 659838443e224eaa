// The machine-readable report of a run (--report json): what the run wrote
// or would write, what it left out or passed over, and how it ended. Paths
// are host paths; every text is UTF-8 (a byte of a name that is no UTF-8
// becomes U+FFFD). The fields are described in the manual page.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "generator/run_observer.h"
#include "platform/posix_file_system.h"

namespace catalix {

// One list of the run, by its host path ("-" for standard output).
struct ReportedList {
  std::string path;
  // "written" (a real run: the list is in place, untouched where its text
  // was the same), or what a dry run found: "new", "changed", "unchanged".
  std::string change;
};

struct RunReport {
  int exit_code = 0;
  bool dry_run = false;
  double seconds = 0;
  std::optional<std::string> error;  // what ended the run, as standard error said it
  RunSummary summary;                // the counts, the lists left out, what was passed over
  std::vector<ReportedList> lists;
  // What kept the job from starting (the start checks' lines); the first
  // is the error.
  std::vector<std::string> start_problems;
};

// The report as one JSON object, ended by a newline; engine names in it are
// shown through `fs` as host paths.
std::string ReportJson(const RunReport& report, const PosixFileSystem& fs);

}  // namespace catalix
