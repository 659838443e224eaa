// The progress display of a run: the caption text that the window shows and
// the runner prints for the entry being written, and the caption of a run
// that ended well.
#pragma once

#include <string>
#include <string_view>

namespace catalix {

// Caption shown when a run has finished normally.
inline constexpr std::string_view kDoneCaption = "Catalix v.4 : Done!";

// The caption for a progress text: the text itself when it has at most 40
// characters, otherwise "..." and its last 37 characters (40 in all).
std::string ProgressCaption(std::string_view text);

}  // namespace catalix
