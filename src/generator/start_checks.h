// The checks that run before a job starts. Only what can be seen without
// touching the disk is checked (a name that is empty, a per-directory list
// name that would leave its directory); whether the directory exists or the
// target can be written shows up during the run.
//
// The checks give reasons, not text: the window and catalix-run word them in
// the interface's language, whatever the job's code page.
#pragma once

#include <vector>

#include "platform/errors.h"
#include "settings/job_settings.h"

namespace catalix {

enum class StartProblem {
  kNoSource,     // no source directory
  kNoTarget,     // no output file (single directory, or one common list)
  kNoBasename,   // no list name for the lists of each directory
  kBadBasename,  // the per-directory list name holds "\" or "/"
  kNoTemplate,   // no file template
};

// Runs the checks in their order and returns every failed one; empty when
// the job can start.
//
// The checks: the source directory is named; the output file is named
// (single-directory mode, or a tree run into one common list) or else the
// per-directory list name is; a tree run with one list per directory has a
// list name without "\" or "/" (so a job never writes outside the
// directories it lists); there is a file template.
std::vector<StartProblem> CheckStart(const TJobSettings& settings);

// Thrown by a run asked to start a job that the checks refuse.
class StartRefused : public Error {
 public:
  explicit StartRefused(std::vector<StartProblem> problems)
      : Error("The job cannot start"), problems_(std::move(problems)) {}
  const std::vector<StartProblem>& problems() const { return problems_; }

 private:
  std::vector<StartProblem> problems_;
};

}  // namespace catalix
