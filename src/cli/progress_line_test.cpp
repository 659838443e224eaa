#include "cli/progress_line.h"

#include <fcntl.h>
#include <unistd.h>

#include <gtest/gtest.h>

namespace catalix {
namespace {

// What the line shows for one progress text, drawn into a pipe.
std::string Shown(std::string_view text) {
  int fds[2];
  EXPECT_EQ(::pipe(fds), 0);
  const DriveMap drives("T=/srv/music");
  const CodePage utf8("UTF-8");
  {
    ProgressLine line(fds[1], true, drives, utf8, nullptr);
    line.Progress(text, 7);
  }
  ::close(fds[1]);
  std::string shown;
  char buffer[512];
  for (ssize_t n; (n = ::read(fds[0], buffer, sizeof buffer)) > 0;) shown.append(buffer, n);
  ::close(fds[0]);
  return shown;
}

// The entry at hand by its host path, its last 60 characters after "..."
// (not bytes), with nothing in a name that drives the terminal.
TEST(ProgressLineTest, ShowsTheHostPathOnOneLine) {
  const std::string cyrillic = "\xd0\xaf";  // one character, two bytes
  std::string long_name;
  for (int i = 0; i < 70; ++i) long_name += cyrillic;
  std::string last_60;
  for (int i = 0; i < 60; ++i) last_60 += cyrillic;
  static const struct {
    std::string text;
    std::string shown;
  } cases[] = {
      {"T:\\rock\\a.mp3", "/srv/music/rock/a.mp3"},
      {"T:\\" + long_name, "..." + last_60},
      {"T:\\a\x1b[2Jb\nc.mp3", "/srv/music/a?[2Jb?c.mp3"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(Shown(c.text), "\r\x1b[K7 entries  " + c.shown) << c.text;
}

}  // namespace
}  // namespace catalix
