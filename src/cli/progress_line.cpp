#include "cli/progress_line.h"

#include <unistd.h>

#include <cerrno>

#include "cli/run_messages.h"
#include "platform/host_path.h"

namespace catalix {

namespace {

constexpr auto kRedrawInterval = std::chrono::milliseconds(100);
constexpr std::string_view kClearLine = "\r\x1b[K";

// `text` (UTF-8) on one line of the terminal, cut to its last `most`
// characters with "..." before them: a control character in a name shows as
// "?", so that no name moves the cursor or starts an escape sequence.
std::string Tail(std::string text, size_t most) {
  for (char& c : text)
    if (static_cast<unsigned char>(c) < 32 || c == '\x7F') c = '?';
  size_t characters = 0;
  for (size_t i = text.size(); i > 0; --i) {
    if ((static_cast<unsigned char>(text[i - 1]) & 0xC0) == 0x80) continue;
    if (++characters == most) return i == 1 ? text : "..." + text.substr(i - 1);
  }
  return text;
}

}  // namespace

ProgressLine::ProgressLine(int fd, bool draw, const DriveMap& drives, const CodePage& code_page,
                           const volatile std::sig_atomic_t* cancel)
    : fd_(fd), draw_(draw), drives_(drives), code_page_(code_page), cancel_(cancel) {}

void ProgressLine::BusyChanged(bool busy) {
  if (!busy && shown_) {
    Write(std::string(kClearLine));
    shown_ = false;
  }
}

void ProgressLine::Progress(std::string_view text, int64_t entries) {
  if (!draw_) return;
  const auto now = std::chrono::steady_clock::now();
  if (shown_ && now - last_ < kRedrawInterval) return;
  last_ = now;
  std::string line(kClearLine);
  line += run_text::Entries(entries);
  line += "  ";
  line += Tail(ShownAsHostPath(drives_, code_page_, text), kShownCharacters);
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
