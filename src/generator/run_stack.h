// RunStack: what a run goes through, built in one place for catalix-run,
// the window and the preview. From the system up: the read-ahead (on `jobs`
// threads), a layer of the front end's where it keeps the lists itself (the
// preview's lists in memory), and the failure naming on top, which says
// which list or directory a run's failure was about. With a list in every
// directory and no such layer, those lists are made on `jobs` threads of
// their own (ListCloser).
#pragma once

#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "generator/failure_naming_file_system.h"
#include "generator/list_closer.h"
#include "generator/list_run.h"
#include "generator/list_sink.h"
#include "generator/read_ahead_file_system.h"
#include "generator/run_observer.h"
#include "generator/run_plan.h"
#include "platform/file_system.h"

namespace catalix {

class RunStack : private ListSink {
 public:
  // A front end's file system over the one below it that makes every list
  // itself; it must outlive the stack.
  using ListLayer = std::function<FileSystem&(FileSystem& below)>;

  // `plan` and `system` must outlive the stack; `another` makes the file
  // systems of the other threads over the files of `system` (none: the run
  // is serial). One job is the serial walk itself; kAutoJobs lets the
  // read-ahead find its width. `window` bounds what is
  // read ahead.
  RunStack(const RunPlan& plan, FileSystem& system, const FileSystemFactory& another, int jobs,
           const ListLayer& lists = {}, const ReadAheadFileSystem::Window& window = {});
  RunStack(const RunStack&) = delete;
  RunStack& operator=(const RunStack&) = delete;

  // What the run goes through.
  RunIo io() {
    return {*naming_, *this, ahead_ ? &*ahead_ : nullptr, ahead_ ? &*ahead_ : nullptr};
  }
  // The list file or directory that the failure `error` of a run through
  // io() was about; nullptr when it was about neither.
  const FailureNamingFileSystem::Failure* FailureOf(const std::exception_ptr& error) const {
    return naming_->FailureOf(error);
  }

 private:
  std::unique_ptr<TextWriter> NewList(const std::string& name) override;
  std::vector<FailedList> Finish() override;

  std::optional<ReadAheadFileSystem> ahead_;
  std::optional<FailureNamingFileSystem> naming_;
  // Declared last, so that it makes what it was handed before anything goes.
  std::optional<ListCloser> closer_;
};

// RunJob of `plan` through a stack of its own over `system`.
void RunPlanned(const RunPlan& plan, FileSystem& system, const FileSystemFactory& another,
                int jobs, RunObserver& observer);

}  // namespace catalix
