// RunStack: what a run goes through, built in one place for catalix-run,
// the window and the preview. From the system up: the read-ahead (on `jobs`
// threads), a layer of the front end's where it keeps the lists itself (the
// preview's lists in memory), and the failure naming on top, which says
// which list or directory a run's failure was about. With a list in every
// directory and no such layer, those lists are made on `jobs` threads of
// their own (ListCloser). Asked to, the stack notes every list the run
// closed, those of its own threads too, for a report.
#pragma once

#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "generator/failure_naming_file_system.h"
#include "generator/list_closer.h"
#include "generator/list_recorder.h"
#include "generator/list_run.h"
#include "generator/list_sink.h"
#include "generator/read_ahead_file_system.h"
#include "generator/run_observer.h"
#include "generator/run_plan.h"
#include "platform/errors.h"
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
  // With `note_lists`, ClosedLists() names the lists the run closed.
  RunStack(const RunPlan& plan, FileSystem& system, const FileSystemFactory& another, int jobs,
           const ListLayer& lists = {}, const ReadAheadFileSystem::Window& window = {},
           bool note_lists = false);
  RunStack(const RunStack&) = delete;
  RunStack& operator=(const RunStack&) = delete;

  // What the run goes through.
  RunIo io() {
    FileSystem& top = recorder_ ? static_cast<FileSystem&>(*recorder_) : *naming_;
    return {top, *this, ahead_ ? &*ahead_ : nullptr, ahead_ ? &*ahead_ : nullptr};
  }
  // The engine names of the lists the run closed, in the order it closed
  // them (a list in every directory that failed afterwards among them);
  // nullptr unless the stack was asked to note them.
  const std::vector<std::string>* ClosedLists() const {
    return recorder_ ? &recorder_->closed() : nullptr;
  }
  // The list file or directory that the failure `error` of a run through
  // io() was about; nullptr when it was about neither.
  const FailureNamingFileSystem::Failure* FailureOf(const std::exception_ptr& error) const {
    return naming_->FailureOf(error);
  }
  // The report of `e`, a run's failure through io(): its own, with the list
  // or directory it was about in front where its text names no path
  // ("T:\\src: Input/output error."). REQUIRES: called in the handler that
  // caught `e`.
  PathReport FailureReport(const std::exception& e) const;

 private:
  std::unique_ptr<TextWriter> NewList(const std::string& name) override;
  std::vector<FailedList> Finish() override;

  std::optional<ReadAheadFileSystem> ahead_;
  std::optional<FailureNamingFileSystem> naming_;
  std::optional<ListRecorder> recorder_;
  // Declared last, so that it makes what it was handed before anything goes.
  std::optional<ListCloser> closer_;
};

// RunJob of `plan` through a stack of its own over `system`.
void RunPlanned(const RunPlan& plan, FileSystem& system, const FileSystemFactory& another,
                int jobs, RunObserver& observer);

}  // namespace catalix
