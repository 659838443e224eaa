// ListSink: where a run with a list in every directory puts those lists. The
// run owns it: it hands each list over when its directory is written, and
// at the end asks which failed.
#pragma once

#include <exception>
#include <memory>
#include <string>
#include <vector>

#include "platform/file_system.h"
#include "platform/text_writer.h"

namespace catalix {

// A per-directory list that failed as it was made, with the error it threw.
struct FailedList {
  std::string name;
  std::exception_ptr error;
};

class ListSink {
 public:
  virtual ~ListSink() = default;
  // A writer of the list `name`, replaced whole when it is closed. A sink may
  // make the list later: its Close() then hands the lines over and does not
  // fail, and Finish() names it if it fails.
  virtual std::unique_ptr<TextWriter> NewList(const std::string& name) = 0;
  // Waits until every list handed over is made; those that failed, in the
  // order they were handed over.
  virtual std::vector<FailedList> Finish() = 0;
};

// Makes every list on the run's file system as it is written, without the
// wait for the disk (ReplaceSync::kNoWait).
class DirectLists : public ListSink {
 public:
  // `fs` must outlive the sink.
  explicit DirectLists(FileSystem& fs) : fs_(fs) {}
  std::unique_ptr<TextWriter> NewList(const std::string& name) override {
    return fs_.ReplaceText(name, ReplaceSync::kNoWait);
  }
  std::vector<FailedList> Finish() override { return {}; }

 private:
  FileSystem& fs_;
};

}  // namespace catalix
