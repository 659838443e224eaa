// The headless runner behind catalix-run: load a project (if one is given)
// on top of the settings of a freshly started window, apply the options,
// save with --save, then (unless --no-run) check and run the job.
#pragma once

#include <string>
#include <vector>

namespace catalix {

// Exit codes of catalix-run.
inline constexpr int kExitDone = 0;
inline constexpr int kExitFailed = 1;       // loading, saving or the run failed
inline constexpr int kExitCheckFailed = 2;  // the start checks failed
inline constexpr int kExitUsage = 64;       // bad arguments
inline constexpr int kExitInterrupted = 130;  // cancelled by Ctrl-C (128 + SIGINT)
inline constexpr int kExitTerminated = 143;   // cancelled by SIGTERM (128 + SIGTERM)

// Runs catalix-run with the arguments after the program name. Messages go to
// standard error in UTF-8 (the help text to standard output); the progress
// line is drawn when standard error is a terminal and --quiet is not given.
// Ctrl-C (or SIGTERM) cancels a run (exit 130 or 143); the list being
// written is left as it was. Lists left out of a run with a list per folder are named and fail it
// (exit 1). Returns the exit code.
int RunCatalix(const std::vector<std::string>& args);

}  // namespace catalix
