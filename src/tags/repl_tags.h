// The ^-forms of the tags ("<^PATH>", "^!\"...), whose values are rewritten by
// the replacement pairs of repl0box / repl1box before they go into the line.
#pragma once

#include <string>

#include "settings/job_settings.h"
#include "tags/tag_step.h"

namespace catalix {

// Replaces `tag` in `line` by `value` as rewritten by the first pair whose
// search text occurs in `value`; with no pairs at all, by `value` itself;
// when no pair applies, the line keeps the tag. The value is data.
std::string SetRepl(const TJobSettings& settings, std::string line, const std::string& tag,
                    const std::string& value);

// The ^-steps of a file line, ending with every "^" of the template text
// removed. The line keeps its data marked for NewsSimpleTag.
TagLine NewsReplTag(const TJobSettings& settings, std::string line, const std::string& drive,
                    const std::string& path, const std::string& name, const std::string& ext);

// The ^-steps of a directory line, ending with every "^" of the template
// text removed. The line keeps its data marked for DirSimpleTag.
TagLine DirReplTag(const TJobSettings& settings, std::string line, const std::string& drive,
                   const std::string& path);

}  // namespace catalix
