// FileLineTemplate: a file template compiled once per run into literal text
// and slots, so that a line is made by filling the slots instead of running
// some sixty search steps over it.
//
// The steps stay the definition: a compiled line is the line the steps
// give, whatever its values hold. Templates holding a "!" or a "^" are not
// compiled; a line so long that the steps would hit the bound of strtran is
// not filled. The caller runs the steps for those (why that is enough:
// file_line_template.cpp, at Compile).
#pragma once

#include <array>
#include <bitset>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/file_system.h"
#include "settings/job_settings.h"
#include "tags/file_line_steps.h"
#include "tags/line_tags.h"

namespace catalix {

class FileLineTemplate {
 public:
  // The compiled form of the file template `tmpl` (after the ^-steps) for
  // lines on drive `drive`; nullopt when the template is not covered.
  static std::optional<FileLineTemplate> Compile(std::string_view tmpl, const std::string& drive);

  // Puts the line of the entry into `out` as NewsSimpleTag gives it and
  // returns true; returns false when the line would be too long for the
  // fill to follow the steps (`out` then holds nothing of use). Reads the file's facts,
  // MP3 information and text only when the template asks for them, and throws
  // what NewsSimpleTag throws for them. `file` is as for NewsSimpleTag. `fs` is
  // the same for every Fill of one template: it is asked for the drive's host
  // folder once.
  bool Fill(const TJobSettings& settings, FileSystem& fs, std::string_view path,
            std::string_view name, std::string_view ext, int32_t counter, std::string& out,
            const std::string* file = nullptr);

 private:
  struct Part {
    LineSlot slot;                // LineSlot::kCount for literal text
    uint32_t begin = 0, end = 0;  // the literal text in literal_
  };

  bool Has(LineSlot slot) const { return slots_.test(static_cast<size_t>(slot)); }
  bool HasAny(LineSlot first, LineSlot last) const;
  // The length the slot's value takes in the line.
  size_t SlotLength(LineSlot slot) const;

  std::string literal_;
  std::vector<Part> parts_;
  std::string drive_;
  std::bitset<static_cast<size_t>(LineSlot::kCount)> slots_;  // the slots the template holds
  size_t template_size_ = 0;
  bool reads_mp3_ = false;   // the line holds "<MP3" at the MP3 step
  bool columns_ = false;     // a "<" before a digit 1 to 9 is left for the column step
  bool line_ends_ = false;   // a "<" before an "E" is left for the line end step
  std::string full_name_;    // reused for the file's full name
  std::string base_;         // reused for the file name with its extension
  std::string dir_;          // drive ":" path_
  std::string path_;         // the path of the line before, and
  bool path_known_ = false;  // (once there was one)
  std::string host_path_;    // its <HOSTPATH>, on the drive's host folder
  std::optional<DriveFolderText> drive_folder_;  // asked of the first Fill's file system
  DataSpans data_;           // where the values stand in a line, for the column step
  std::array<std::string_view, static_cast<size_t>(LineSlot::kCount)> values_;  // of one line
};

}  // namespace catalix
