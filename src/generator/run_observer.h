// RunObserver: how a run tells its front end (the window, the runner) what
// it is doing, and how the front end asks it to stop. The generator never
// prints; everything a user sees of a run goes through this interface.
#pragma once

#include <cstdint>
#include <string_view>

#include "platform/errors.h"

namespace catalix {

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
};

// An observer that shows nothing and never cancels.
class SilentObserver : public RunObserver {
 public:
  void BusyChanged(bool) override {}
  void Progress(std::string_view, int64_t) override {}
  void CaptionChanged(std::string_view) override {}
  bool CancelRequested() override { return false; }
};

// Raised when a run stops because its observer asked it to. Every line
// written before is in the list files, which are closed.
class RunCancelled : public Error {
 public:
  RunCancelled() : Error("Run cancelled; the lists hold the lines written so far") {}
};

}  // namespace catalix
