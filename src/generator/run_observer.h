// RunObserver: how a run tells its front end (the window, the runner) what
// it is doing, and how the front end asks it to stop. The generator never
// prints; everything a user sees of a run goes through this interface.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "generator/passed_over.h"
#include "platform/errors.h"

namespace catalix {

// A list a run left out, as it was before the run: its drive path and why.
struct LeftOutList {
  std::string list;
  std::string reason;  // the error's text
  bool operator==(const LeftOutList&) const = default;
};

// What a run made, for the front end's report after it.
struct RunSummary {
  int64_t files = 0;    // file lines written
  int64_t folders = 0;  // directories whose files were listed
  int64_t lists = 0;    // list files written
  // Names written with "?" (or U+FFFD) in place of what the job's code page
  // cannot hold.
  int64_t inexact_names = 0;
  // The lists a run had to leave out, in the order of the walk.
  std::vector<LeftOutList> skipped_lists;
  // Every entry passed over, or written inexactly, in walk order.
  std::vector<PassedOver> passed_over;
};

class RunObserver {
 public:
  virtual ~RunObserver() = default;

  // The busy state begins (true) when a checked job starts and ends (false)
  // when the run is over, whether it finished, failed or was cancelled.
  virtual void BusyChanged(bool busy) = 0;

  // An entry is about to be made: `text` is the progress text (drive, ":",
  // path, "\" and for a file its name; show it through ProgressCaption),
  // `entries` the number of entry lines written so far.
  virtual void Progress(std::string_view text, int64_t entries) = 0;

  // The window caption changes to `caption` (kDoneCaption after a run that
  // ended normally; a failed or cancelled run leaves the last progress text).
  virtual void CaptionChanged(std::string_view caption) = 0;

  // Polled once per entry; true ends the run with RunCancelled.
  virtual bool CancelRequested() = 0;

  // The run ended normally with `summary`; called before the last
  // BusyChanged(false). Not called after a failure or a cancel.
  virtual void Finished(const RunSummary& summary) { (void)summary; }

  // The run failed or was cancelled while it wrote the list `list` (a drive
  // path): that list is as it was before the run. Called before the last
  // BusyChanged(false).
  virtual void ListLeft(std::string_view list) { (void)list; }
};

// An observer that shows nothing and never cancels.
class SilentObserver : public RunObserver {
 public:
  void BusyChanged(bool) override {}
  void Progress(std::string_view, int64_t) override {}
  void CaptionChanged(std::string_view) override {}
  bool CancelRequested() override { return false; }
};

// Raised when a run stops because its observer asked it to. The lists it
// finished are written; the one it was writing is left as it was.
class RunCancelled : public Error {
 public:
  RunCancelled() : Error("Run cancelled; the list being written is left as it was") {}
};

}  // namespace catalix
