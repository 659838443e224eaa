// A preview run: the first lines a job would write, made by the real run
// over the real tree with its list files in memory (PreviewFileSystem), so
// nothing is written to disk. It stops early after the first lines or a
// short time of walking, or when its caller cancels it.
#pragma once

#include <atomic>
#include <chrono>
#include <cstddef>
#include <string>
#include <vector>

#include "generator/start_checks.h"
#include "platform/errors.h"
#include "platform/file_system.h"
#include "settings/job_settings.h"

namespace catalix {

// Why a preview stopped.
enum class PreviewEnd {
  kComplete,   // the shown list is whole
  kLineLimit,  // the list goes on past the first `PreviewLimits::lines` lines
  kTimeLimit,  // the walk took `PreviewLimits::walk` and was stopped
  kCancelled,  // the caller's cancel flag was set
  kFailed,     // the run raised an error: `error` holds its report
  kRefused,    // the start checks refused the job: `check_problems`
};

struct PreviewLimits {
  size_t lines = 200;                    // lines kept of the shown list
  std::chrono::milliseconds walk{1000};  // walking time after which it stops
};

struct PreviewResult {
  PreviewEnd end = PreviewEnd::kComplete;
  // The first lines of the shown list, in the job code page: the single or
  // common list, or with one list per directory the start directory's list.
  std::vector<std::string> lines;
  bool start_directory_list = false;        // one list per directory: `lines` is the start one's
  std::vector<StartProblem> check_problems;  // kRefused: the start checks' reasons
  PathReport error;                         // kFailed: the error report (ErrorReport)
};

// Runs the checks of `settings` and, when they pass, the job through a
// PreviewFileSystem over `real_fs`, polling `cancel` once per entry; the
// tree is read ahead on threads with file systems from `another` (none: one
// directory after another). The lines written before a failure, a limit or
// a cancel are kept. Never throws for a failure of the run; uses `real_fs`
// only from this thread.
PreviewResult RunPreview(const TJobSettings& settings, FileSystem& real_fs,
                         const FileSystemFactory& another, const std::atomic<bool>& cancel,
                         const PreviewLimits& limits = {});

}  // namespace catalix
