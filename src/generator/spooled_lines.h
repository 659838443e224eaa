// SpooledLines: the lines of a list that wait for a line to come before
// them, a title that sums the list. Up to kMostHeldBytes of them are held in
// memory; beyond that they go to a scratch file of the list's
// (FileSystem::MakeScratch), so that a list of any length costs the run no
// more memory than that.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/file_system.h"
#include "platform/scratch_file.h"
#include "platform/text_writer.h"

namespace catalix {

class SpooledLines {
 public:
  static constexpr size_t kMostHeldBytes = 256 * 1024;

  // `fs` makes the scratch file of the list `list` when one is needed, and
  // must outlive this.
  SpooledLines(FileSystem& fs, std::string list) : fs_(fs), list_(std::move(list)) {}

  // Throws IoError of the scratch file.
  void Add(std::string_view line);
  // Writes every line added, in order, to `out`. Throws what `out` and the
  // scratch file throw.
  void WriteTo(TextWriter& out);

 private:
  void Spill(std::string_view line);

  FileSystem& fs_;
  std::string list_;
  std::string text_;          // the lines held, one after another
  std::vector<size_t> ends_;  // where each ends
  // Once they are too many: every line as its length (8 bytes) and its bytes.
  std::unique_ptr<ScratchFile> scratch_;
  uint64_t spilled_ = 0;  // bytes in the scratch file
};

// A list's title that waits for the list's totals, and what comes after it.
struct LateTitle {
  std::string path, shown;  // the list's folder, as its title's tags take it
  SpooledLines lines;
};

}  // namespace catalix
