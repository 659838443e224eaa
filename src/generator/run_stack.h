// RunStack: the file systems a run goes through, built in one place for
// catalix-run, the window and the preview. From the system up: the
// read-ahead (on `jobs` threads, which also makes the per-directory lists on
// threads of its own), a layer of the front end's where it keeps the lists
// itself (the preview's lists in memory), and the failure naming on top,
// which says which list or directory a run's failure was about.
#pragma once

#include <exception>
#include <functional>
#include <memory>
#include <optional>

#include "generator/failure_naming_file_system.h"
#include "generator/read_ahead_file_system.h"
#include "generator/run_observer.h"
#include "generator/run_plan.h"
#include "platform/file_system.h"

namespace catalix {

class RunStack {
 public:
  // A front end's file system over the one below it that makes every list
  // itself; it must outlive the stack.
  using ListLayer = std::function<FileSystem&(FileSystem& below)>;

  // `plan` and `system` must outlive the stack. One job is the serial walk
  // itself, with no read-ahead between. A layer that only watches the lists
  // pass (`layer_makes_lists` false) leaves the per-directory lists to the
  // read-ahead's threads, as a stack without a layer does.
  RunStack(const RunPlan& plan, FileSystem& system, int jobs, const ListLayer& lists = {},
           bool layer_makes_lists = true);
  RunStack(const RunStack&) = delete;
  RunStack& operator=(const RunStack&) = delete;

  // What the run goes through.
  FileSystem& fs() { return *naming_; }
  // The list file or directory that the failure `error` of a run through
  // fs() was about; nullptr when it was about neither.
  const FailureNamingFileSystem::Failure* FailureOf(const std::exception_ptr& error) const {
    return naming_->FailureOf(error);
  }

 private:
  std::optional<ReadAheadFileSystem> ahead_;
  std::optional<FailureNamingFileSystem> naming_;
};

// RunJob of `plan` through a stack of its own over `system`.
void RunPlanned(const RunPlan& plan, FileSystem& system, int jobs, RunObserver& observer);

}  // namespace catalix
