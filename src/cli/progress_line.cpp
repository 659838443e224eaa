/*
 * Redraws a single terminal line in place by returning to its start, erasing it and writing new
 * text with no newline. Progress sets `shown_` once it has drawn, and BusyChanged(false) erases
 * only then, so a run that drew nothing sends no escape bytes.
 */
#include "cli/progress_line.h"

#include <unistd.h>

#include <cerrno>

#include "generator/progress_display.h"

namespace catalix {

namespace {

constexpr auto kRedrawInterval = std::chrono::milliseconds(100);
constexpr std::string_view kClearLine = "\r\x1b[K";

}  // namespace

ProgressLine::ProgressLine(int fd, bool draw, const CodePage& code_page,
                           const volatile std::sig_atomic_t* cancel)
    : fd_(fd), draw_(draw), code_page_(code_page), cancel_(cancel) {}

void ProgressLine::BusyChanged(bool busy) {
  if (!busy && shown_) {
    Write(std::string(kClearLine));
    shown_ = false;
  }
}

void ProgressLine::Progress(std::string_view text, int64_t entries) {
  if (!draw_) return;
  const auto now = std::chrono::steady_clock::now();
  // The first call draws at once; a later one 40 ms after the last drawing is dropped, not queued.
  if (shown_ && now - last_ < kRedrawInterval) return;
  last_ = now;
  std::string line(kClearLine);
  line += std::to_string(entries);
  line += " entries  ";
  line += code_page_.ToUtf8(ProgressCaption(text));
  Write(line);
  shown_ = true;
}

void ProgressLine::Write(const std::string& bytes) {
  size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t n = ::write(fd_, bytes.data() + done, bytes.size() - done);
    // An interrupted write is retried from the same offset.
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return;  // the display is best effort; the run goes on
    done += static_cast<size_t>(n);
  }
}

}  // namespace catalix
