// RecordingObserver: the observer of the tests' runs. It records what a run
// reports and cancels it once `cancel_after` progress calls were made (0:
// never).
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "generator/run_observer.h"

namespace catalix {

class RecordingObserver : public RunObserver {
 public:
  void BusyChanged(bool busy) override { events.push_back(busy ? "busy" : "idle"); }
  void Progress(std::string_view text, int64_t entries) override {
    progress.emplace_back(text);
    last_entries = entries;
  }
  void CaptionChanged(std::string_view caption) override {
    events.push_back("caption " + std::string(caption));
  }
  bool CancelRequested() override { return cancel_after > 0 && progress.size() >= cancel_after; }
  void Finished(const RunSummary& s) override {
    events.push_back("finished");
    summary = s;
  }
  void ListLeft(std::string_view list) override { left.emplace_back(list); }

  RunSummary summary;
  std::vector<std::string> left;  // the lists a failure left as they were
  std::vector<std::string> events;
  std::vector<std::string> progress;
  int64_t last_entries = 0;
  size_t cancel_after = 0;
};

}  // namespace catalix
