#include "tags/footer_tags.h"

#include <algorithm>
#include <string_view>

#include "tags/line_tags.h"
#include "tags/tag_step.h"
#include "tags/text_helpers.h"

namespace catalix {

std::string FooterTag(const TJobSettings& settings, std::string line, const std::string& drive,
                      const std::string& path, int32_t counter, int level,
                      std::string_view charset) {
  TagLine text(std::move(line));
  std::string form;
  // With the comment form on, a tag is searched as "<!--" tag "-->" only.
  auto replace = [&](std::string_view tag, auto&& make_value) {
    if (settings.tagscomm) {
      form.assign("<!--").append(tag).append("-->");
      tag = form;
    }
    text.ReplaceBy(tag, make_value);
  };
  if (text.HasChar('<')) {  // both forms of every tag begin with "<"
    for (int n = 1; n <= 9; ++n) replace(kDirTags[n - 1], [&] { return DirName(path, n); });
    for (int n = 1; n <= 9; ++n) replace(kDTags[n - 1], [&] { return DirName(path, n); });
    for (int n = 1; n <= 9; ++n) replace(kCutDirTags[n - 1], [&] { return CutDir(path, n); });
    replace("<BACKPATH>", [&] { return replicate("..\\", level - 1); });
    replace("<PATH>", [&] { return path; });
    replace("<DRIVE>", [&] { return drive; });
    replace("<#>", [&] { return std::to_string(counter); });
    replace("<CHARSET>", [&] { return std::string(charset); });
  }
  line = text.Take();
  if (settings.slash2) std::replace(line.begin(), line.end(), '\\', '/');
  return line;
}

}  // namespace catalix
