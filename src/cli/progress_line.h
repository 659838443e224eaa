// ProgressLine: the runner's view of a run. On a terminal it keeps one line
// up to date with the number of entries written and the entry at hand (its
// host path, cut to its last kShownCharacters characters)
// (redrawn at most ten times a second, cleared when the run is over); it
// asks the run to stop once `cancel` is set (by the Ctrl-C handler).
#pragma once

#include <chrono>
#include <csignal>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "generator/run_observer.h"
#include "platform/code_page.h"
#include "platform/drive_map.h"

namespace catalix {

class ProgressLine : public RunObserver {
 public:
  static constexpr size_t kShownCharacters = 60;

  // Draws on `fd` only when `draw` is set, paths as host paths through
  // `drives`. `cancel` may be null.
  ProgressLine(int fd, bool draw, const DriveMap& drives, const CodePage& code_page,
               const volatile std::sig_atomic_t* cancel);

  void BusyChanged(bool busy) override;
  void Progress(std::string_view text, int64_t entries) override;
  void CaptionChanged(std::string_view) override {}
  bool CancelRequested() override { return cancel_ && *cancel_; }
  void Finished(const RunSummary& summary) override { summary_ = summary; }
  void ListLeft(std::string_view list) override { left_.emplace_back(list); }

  // What the run reported: its summary (after a normal end), the lists a
  // failure or a cancel left as they were.
  const RunSummary& summary() const { return summary_; }
  const std::vector<std::string>& left() const { return left_; }

 private:
  void Write(const std::string& bytes);

  int fd_;
  bool draw_;
  const DriveMap& drives_;
  const CodePage& code_page_;
  const volatile std::sig_atomic_t* cancel_;
  bool shown_ = false;
  std::chrono::steady_clock::time_point last_{};
  RunSummary summary_;
  std::vector<std::string> left_;
};

}  // namespace catalix
