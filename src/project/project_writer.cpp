#include "project/project_writer.h"

#include "project/project_format.h"

namespace catalix {

void WriteProject(const TJobSettings& settings, TextWriter& out) {
  for (const ProjectSection& section : kProjectSections) {
    if (section.beyond && settings.*TextMember(section.lines[0]) == section.absent) continue;
    out.WriteLine(section.header);
    if (section.IsList()) {
      for (const std::string& entry : settings.*ListMember(section.list)) out.WriteLine(entry);
      continue;
    }
    for (Setting s : section.lines) {
      if (KindOf(s) == SettingKind::kSwitch)
        out.WriteLine(settings.*SwitchMember(s) ? kSwitchOn : kSwitchOff);
      else
        out.WriteLine(settings.*TextMember(s));
    }
  }
}

void SaveProject(FileSystem& fs, const TJobSettings& settings, const std::string& file_name) {
  std::unique_ptr<TextWriter> out = fs.ReplaceText(file_name);
  WriteProject(settings, *out);
  out->Close();
}

}  // namespace catalix
