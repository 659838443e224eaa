// ScratchFile: bytes a run sets aside for a while and reads back, kept out
// of memory. The POSIX one is an unnamed file in a folder, which leaves
// nothing behind however the process ends; the memory one serves the doubles.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

namespace catalix {

class ScratchFile {
 public:
  virtual ~ScratchFile() = default;
  // Adds `bytes` at the end. Throws IoError (101 when the disk is full).
  virtual void Append(std::string_view bytes) = 0;
  // Reads up to `size` bytes from `offset` into `to`: the bytes read, fewer
  // only at the end. Throws IoError.
  virtual size_t ReadAt(uint64_t offset, char* to, size_t size) = 0;
};

// A scratch file in the folder open as `dir_fd` (which stays the caller's):
// an unnamed file, or where the file system makes none, a hidden one
// removed at once. `host` names the folder in a message. Throws IoError.
std::unique_ptr<ScratchFile> ScratchFileIn(int dir_fd, const std::string& host);
// The same in the system's folder for such files ($TMPDIR, else /tmp).
std::unique_ptr<ScratchFile> TemporaryScratchFile();
// Bytes held in memory.
std::unique_ptr<ScratchFile> MemoryScratchFile();

}  // namespace catalix
