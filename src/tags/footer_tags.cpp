#include "tags/footer_tags.h"

#include <algorithm>
#include <string_view>

#include "tags/line_tags.h"
#include "tags/tag_step.h"
#include "tags/text_helpers.h"

namespace catalix {

namespace {

// Replaces tag `tag`, written bare or, with the comment form on, as
// "<!--" tag "-->".
class TagForm {
 public:
  explicit TagForm(bool comment) : comment_(comment) {}

  template <typename MakeValue>
  void Replace(std::string& line, std::string_view tag, MakeValue&& make_value) {
    if (!comment_) return ReplaceTagBy(line, tag, make_value);
    form_.assign("<!--").append(tag).append("-->");
    ReplaceTagBy(line, form_, make_value);
  }

 private:
  bool comment_;
  std::string form_;
};

}  // namespace

std::string FooterTag(const TJobSettings& settings, std::string line, const std::string& drive,
                      const std::string& path, int32_t counter, int level) {
  if (HasChar(line, '<')) {  // both forms of every tag begin with "<"
    TagForm form(settings.tagscomm);
    for (int n = 1; n <= 9; ++n)
      form.Replace(line, kDirTags[n - 1], [&] { return DirName(path, n); });
    for (int n = 1; n <= 9; ++n)
      form.Replace(line, kDTags[n - 1], [&] { return DirName(path, n); });
    for (int n = 1; n <= 9; ++n)
      form.Replace(line, kCutDirTags[n - 1], [&] { return CutDir(path, n); });
    form.Replace(line, "<BACKPATH>", [&] { return replicate("..\\", level - 1); });
    form.Replace(line, "<PATH>", [&] { return path; });
    form.Replace(line, "<DRIVE>", [&] { return drive; });
    form.Replace(line, "<#>", [&] { return std::to_string(counter); });
  }
  if (settings.slash2) std::replace(line.begin(), line.end(), '\\', '/');
  return line;
}

}  // namespace catalix
