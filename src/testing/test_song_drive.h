// SongDrive: a temporary directory mapped as drive C that holds the file
// C:\music\rock\Song.Title.mp3 of the worked examples: 5000000 bytes (sparse,
// the ID3v1 tag title "Song Title", artist "Band", track 4, genre Rock in its
// last 128 bytes), modified 2001-03-09 21:07:34 local time.
#pragma once

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdint>
#include <ctime>
#include <string>

#include "platform/posix_file_system.h"
#include "testing/test_temp_dir.h"

namespace catalix {

// The 128-byte ID3v1 block with a track number.
inline std::string Id3v1Block(const std::string& title, const std::string& artist,
                              const std::string& album, const std::string& year,
                              const std::string& comment, int track, int genre) {
  auto field = [](const std::string& text, size_t width) {
    std::string out = text.substr(0, width);
    out.resize(width, '\0');
    return out;
  };
  std::string block = "TAG" + field(title, 30) + field(artist, 30) + field(album, 30) +
                      field(year, 4) + field(comment, 28);
  block += '\0';
  block += static_cast<char>(track);
  block += static_cast<char>(genre);
  return block;
}

// Seconds since the epoch of a local time (the zone's rules decide the
// offset, as they do when the file system packs the time back).
inline time_t LocalSeconds(int year, int month, int day, int hour, int minute, int second) {
  struct tm tm {};
  tm.tm_year = year - 1900;
  tm.tm_mon = month - 1;
  tm.tm_mday = day;
  tm.tm_hour = hour;
  tm.tm_min = minute;
  tm.tm_sec = second;
  tm.tm_isdst = -1;
  return ::mktime(&tm);
}

class SongDrive {
 public:
  static constexpr int64_t kSongSize = 5000000;

  SongDrive() : fs_(DriveMap("C=" + dir_.path()), CodePage("WINDOWS-1251")) {
    dir_.MakeDir("music/rock");
    MakeFile("music/rock/Song.Title.mp3", kSongSize,
             Id3v1Block("Song Title", "Band", "", "", "", 4, 17));
    SetModified("music/rock/Song.Title.mp3", LocalSeconds(2001, 3, 9, 21, 7, 34));
  }

  PosixFileSystem& fs() { return fs_; }
  const TestTempDir& dir() const { return dir_; }

  // Makes the file `rel` of `size` bytes, all zero (sparse) but for `tail`
  // at its end.
  void MakeFile(const std::string& rel, int64_t size, const std::string& tail = "") const {
    const std::string host = dir_ / rel;
    const int fd = ::open(host.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    ASSERT_GE(fd, 0) << host;
    ASSERT_EQ(::ftruncate(fd, size), 0);
    if (!tail.empty()) {
      ASSERT_EQ(::pwrite(fd, tail.data(), tail.size(), size - static_cast<int64_t>(tail.size())),
                static_cast<ssize_t>(tail.size()));
    }
    ::close(fd);
  }

  void SetModified(const std::string& rel, time_t seconds) const {
    const struct timespec times[2] = {{seconds, 0}, {seconds, 0}};
    ASSERT_EQ(::utimensat(AT_FDCWD, (dir_ / rel).c_str(), times, 0), 0);
  }

 private:
  TestTempDir dir_;
  PosixFileSystem fs_;
};

}  // namespace catalix
