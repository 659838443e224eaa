#include "preview/preview_run.h"

#include <exception>
#include <optional>

#include "generator/list_run.h"
#include "generator/run_observer.h"
#include "generator/run_stack.h"
#include "generator/start_checks.h"
#include "platform/errors.h"
#include "preview/preview_file_system.h"
#include "tags/list_totals.h"

namespace catalix {

namespace {

// Stops the run at the first poll after a limit was passed or the shown list
// is whole, and remembers why.
class PreviewObserver : public RunObserver {
 public:
  PreviewObserver(const PreviewFileSystem& fs, const std::atomic<bool>& cancel,
                  const PreviewLimits& limits, bool per_directory, bool late_title)
      : fs_(fs),
        cancel_(cancel),
        limits_(limits),
        per_directory_(per_directory),
        late_title_(late_title),
        start_(std::chrono::steady_clock::now()) {}

  void BusyChanged(bool) override {}
  void Progress(std::string_view, int64_t) override {}
  void CaptionChanged(std::string_view) override {}

  bool CancelRequested() override {
    if (cancel_.load(std::memory_order_relaxed)) stop_ = PreviewEnd::kCancelled;
    // A tree run lists the start directory's subdirectories only once that
    // directory's own list is written: with one list per directory the rest
    // of the walk adds nothing to the list shown. A title that sums its list
    // is written when the list is closed, which a list held for its
    // subfolders' lines is only at the end.
    else if (per_directory_ && fs_.SubdirListings() > 0 && (!late_title_ || fs_.FirstFileWhole()))
      stop_ = PreviewEnd::kComplete;
    // One line past the limit tells that the list goes on.
    else if (fs_.FirstFileLines().size() > limits_.lines)
      stop_ = PreviewEnd::kLineLimit;
    else if (std::chrono::steady_clock::now() - start_ >= limits_.walk)
      stop_ = PreviewEnd::kTimeLimit;
    else
      return false;
    return true;
  }

  PreviewEnd stop() const { return stop_; }

 private:
  const PreviewFileSystem& fs_;
  const std::atomic<bool>& cancel_;
  const PreviewLimits& limits_;
  const bool per_directory_;
  const bool late_title_;
  const std::chrono::steady_clock::time_point start_;
  PreviewEnd stop_ = PreviewEnd::kComplete;
};

}  // namespace

PreviewResult RunPreview(const TJobSettings& settings, FileSystem& real_fs,
                         const FileSystemFactory& another, const std::atomic<bool>& cancel,
                         const PreviewLimits& limits) {
  PreviewResult result;
  result.start_directory_list = settings.subdir && settings.list4dir1;
  result.check_problems = CheckStart(settings);
  if (!result.check_problems.empty()) {
    result.end = PreviewEnd::kRefused;
    return result;
  }

  // The lists are the preview's, in memory.
  std::optional<PreviewFileSystem> fs;
  const RunPlan plan = PlanRun(settings);
  RunStack stack(plan, real_fs, another, kAutoJobs,
                 [&fs, &plan](FileSystem& below) -> FileSystem& {
                   return fs.emplace(below, plan.job.codepage);
                 });
  PreviewObserver observer(*fs, cancel, limits, result.start_directory_list,
                           UsesTotals(settings.titlememo));
  try {
    RunJob(plan, stack.io(), observer);
  } catch (const RunCancelled&) {
    result.end = observer.stop();
  } catch (const std::exception& e) {
    result.end = PreviewEnd::kFailed;
    result.error = stack.FailureReport(e);
  }
  result.lines = fs->FirstFileLines();
  if (result.lines.size() > limits.lines) {
    result.lines.resize(limits.lines);
    if (result.end == PreviewEnd::kComplete) result.end = PreviewEnd::kLineLimit;
  }
  return result;
}

}  // namespace catalix
