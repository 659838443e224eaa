/*
 * Walks the section table once, in its order. List entries go straight to the writer, while fixed
 * values are gathered first because the choice to omit a section needs all of them. Saving runs
 * the same walk on a replacement writer and closes it last.
 */
#include "project/project_writer.h"

#include <algorithm>
#include <string_view>
#include <vector>

#include "project/project_format.h"

namespace catalix {

namespace {

// The value lines of the fixed `section`, in file order.
std::vector<std::string_view> ValueLines(const TJobSettings& settings,
                                         const ProjectSection& section) {
  // Text values are views into `settings`, so they hold only while it stays unchanged.
  std::vector<std::string_view> lines;
  for (Setting s : section.lines) {
    if (KindOf(s) == SettingKind::kSwitch)
      lines.push_back(settings.*SwitchMember(s) ? kSwitchOn : kSwitchOff);
    else
      lines.push_back(settings.*TextMember(s));
  }
  return lines;
}

}  // namespace

void WriteProject(const TJobSettings& settings, TextWriter& out) {
  for (const ProjectSection& section : kProjectSections) {
    if (section.IsList()) {
      out.WriteLine(section.header);
      for (const std::string& entry : settings.*ListMember(section.list)) out.WriteLine(entry);
      continue;
    }
    const std::vector<std::string_view> lines = ValueLines(settings, section);
    // With `crlf` true the lines are {"1"}, which a project without "[lineend]" already means, so
    // header and value are both left out.
    if (section.IsAddition() && std::ranges::equal(lines, section.unnamed)) continue;
    out.WriteLine(section.header);
    for (std::string_view line : lines) out.WriteLine(line);
  }
}
void SaveProject(FileSystem& fs, const TJobSettings& settings, const std::string& file_name) {
  std::unique_ptr<TextWriter> out = fs.ReplaceText(file_name);
  WriteProject(settings, *out);
  out->Close();
}

}  // namespace catalix
