/*
 * Stacks the file systems a run goes through and decides who makes its lists. The constructor
 * builds the layers from `system` upwards; RunJob then works through io(), which hands it the
 * stack itself as the list sink. NewList and Finish go to the closer if there is one, otherwise
 * lists are written through the top layer.
 */
#include "generator/run_stack.h"

namespace catalix {

RunStack::RunStack(const RunPlan& plan, FileSystem& system, const FileSystemFactory& another,
                   int jobs, const ListLayer& lists, const ReadAheadFileSystem::Window& window,
                   bool note_lists) {
  FileSystem* below = &system;
  if ((jobs > 1 || jobs == kAutoJobs) && another) below = &ahead_.emplace(plan, system, another, jobs, window);
  if (lists) below = &lists(*below);
  naming_.emplace(*below);
  if (note_lists) recorder_.emplace(*naming_);
  if (lists || !ahead_ || !ahead_->active() || !plan.per_directory_lists) return;
  // kAutoJobs is no thread count, so it is turned into one before writers are made.
  const int closing = jobs == kAutoJobs ? DefaultJobs() : jobs;
  std::vector<std::unique_ptr<FileSystem>> writers;
  for (int i = 0; i < closing; ++i)
    if (std::unique_ptr<FileSystem> writer = another()) writers.push_back(std::move(writer));
  // The long lists are made on the run's thread, below the read-ahead.
  if (writers.size() == static_cast<size_t>(closing)) closer_.emplace(system, std::move(writers));
}

std::unique_ptr<TextWriter> RunStack::NewList(const std::string& name) {
  if (!closer_) return io().fs.ReplaceText(name, ReplaceSync::kNoWait);
  // The closer works on `system`, beneath the other layers, so the read-ahead and the recorder
  // must be told of the list here. `ahead_` is set whenever `closer_` is.
  ahead_->Writing(name);
  std::unique_ptr<TextWriter> list = closer_->NewList(name);
  return recorder_ ? recorder_->Noted(name, std::move(list)) : std::move(list);
}

std::vector<FailedList> RunStack::Finish() {
  return closer_ ? closer_->Finish() : std::vector<FailedList>{};
}

PathReport RunStack::FailureReport(const std::exception& e) const {
  PathReport report = ReportOf(e);
  const FailureNamingFileSystem::Failure* failure = FailureOf(std::current_exception());
  if (!failure || !report.path.empty()) return report;
  return {ErrorReport(failure->name + ": " + e.what()), failure->name, 0};
}

void RunPlanned(const RunPlan& plan, FileSystem& system, const FileSystemFactory& another,
                int jobs, RunObserver& observer) {
  RunStack stack(plan, system, another, jobs);
  RunJob(plan, stack.io(), observer);
}

}  // namespace catalix
