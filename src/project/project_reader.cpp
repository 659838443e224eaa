#include "project/project_reader.h"

#include <cstddef>
#include <memory>

#include "platform/int_convert.h"
#include "project/project_format.h"

namespace catalix {

namespace {

constexpr size_t kChunk = 64 * 1024;

// Drops the rest of a line that ReadLinePart left unfinished.
void SkipRestOfLine(TextReader& in) {
  std::string scrap;
  while (!in.ReadLinePart(scrap, kChunk)) {
  }
}

// Reads the next line but keeps no more than `longest` + 1 bytes of it, so
// that a line longer than `longest` never equals a text of at most `longest`
// bytes, and a huge line that is only compared costs no memory.
std::string ReadCut(TextReader& in, size_t longest) {
  std::string kept;
  if (!in.ReadLinePart(kept, longest + 1)) SkipRestOfLine(in);
  return kept;
}

// Reads the next list line. Returns true and moves it to `line` when it
// ends the list (it starts with "[" or ends with "]"); otherwise leaves it
// in `entry`.
bool ReadListLine(TextReader& in, std::string& entry, std::string& line) {
  std::string part;
  bool ended = in.ReadLinePart(part, kLongestHeader + 1);
  if (!part.empty() && part.front() == '[') {
    // It will only be compared with the headers.
    if (!ended) SkipRestOfLine(in);
    line = std::move(part);
    return true;
  }
  entry = std::move(part);
  while (!ended) {
    ended = in.ReadLinePart(part, kChunk);
    entry += part;
  }
  if (!entry.empty() && entry.back() == ']') {
    line = std::move(entry);
    return true;
  }
  return false;
}

// Applies the value lines of a fixed `section`. Returns false when the file
// ended with them; otherwise `line` holds the next current line.
bool ReadValues(TextReader& in, const ProjectSection& section, ProjectSink& sink,
                std::string& line) {
  for (Setting s : section.lines) {
    if (s == Setting::maxlev) {
      std::string text = in.ReadLine();
      if (text.find('[') != std::string::npos) {
        line = std::move(text);
        return true;
      }
      sink.SetText(s, text);
      sink.SetMaxlevud(StrToInt(text));
    } else if (KindOf(s) == SettingKind::kSwitch) {
      sink.SetSwitch(s, ReadCut(in, kSwitchOn.size()) == kSwitchOn);
    } else {
      sink.SetText(s, in.ReadLine());
    }
  }
  if (in.Eof()) return false;
  line = ReadCut(in, kLongestHeader);
  return true;
}

// Empties `list` and appends the lines that follow. Returns false when the
// file ended inside the list; otherwise `line` holds the line that ended it.
bool ReadList(TextReader& in, Setting list, ProjectSink& sink, std::string& line) {
  sink.ClearList(list);
  std::string entry;
  const bool templates = list == Setting::filebox1 || list == Setting::dirbox1;
  size_t count = 0;
  while (!in.Eof()) {
    if (ReadListLine(in, entry, line)) return true;
    if (templates && ++count > kMaxLevelTemplates)
      throw TooManyTemplatesError(list == Setting::filebox1);
    sink.AppendToList(list, entry);
  }
  return false;
}

// Gives the settings of every section after "[footer]" the values a
// project that does not name the section is read with.
void ApplyUnnamed(ProjectSink& sink) {
  for (const ProjectSection& section : kProjectSections) {
    if (!section.IsAddition()) continue;
    for (size_t i = 0; i < section.lines.size(); ++i) {
      const Setting s = section.lines[i];
      if (KindOf(s) == SettingKind::kSwitch)
        sink.SetSwitch(s, section.unnamed[i] == kSwitchOn);
      else
        sink.SetText(s, std::string(section.unnamed[i]));
    }
  }
}

}  // namespace

TooManyTemplatesError::TooManyTemplatesError(bool files)
    : Error("A project with more than " + std::to_string(kMaxLevelTemplates) +
            (files ? " file templates" : " directory templates") + " cannot be loaded") {}

ProjectTooLargeError::ProjectTooLargeError()
    : Error("A project file larger than 16 MiB cannot be loaded") {}

void ReadProject(TextReader& in, ProjectSink& sink) {
  if (in.Size() > kMaxProjectBytes) throw ProjectTooLargeError();
  ApplyUnnamed(sink);
  if (in.Eof()) return;
  std::string line = ReadCut(in, kLongestHeader);
  // `line` is the current line; it is the file's last line once in.Eof().
  while (!in.Eof()) {
    const ProjectSection* section = FindSection(line);
    if (section == nullptr) {
      line = ReadCut(in, kLongestHeader);
    } else if (section->IsList()) {
      if (!ReadList(in, section->list, sink, line)) return;
    } else {
      if (!ReadValues(in, *section, sink, line)) return;
    }
  }
  // A list header as the last line stands for an empty list.
  const ProjectSection* section = FindSection(line);
  if (section != nullptr && section->IsList()) sink.ClearList(section->list);
}

void SendSettings(const TJobSettings& settings, ProjectSink& sink) {
  for (const ProjectSection& section : kProjectSections) {
    if (section.IsList()) {
      sink.ClearList(section.list);
      for (const std::string& entry : settings.*ListMember(section.list))
        sink.AppendToList(section.list, entry);
      continue;
    }
    for (Setting s : section.lines) {
      if (KindOf(s) == SettingKind::kSwitch) {
        sink.SetSwitch(s, settings.*SwitchMember(s));
        continue;
      }
      const std::string& text = settings.*TextMember(s);
      sink.SetText(s, text);
      if (s == Setting::maxlev) sink.SetMaxlevud(StrToInt(text));
    }
  }
}

void SettingsSink::SetSwitch(Setting s, bool on) {
  if (s == Setting::tagscomm || s == Setting::tagscomm1) {
    settings_.tagscomm = settings_.tagscomm1 = on;
    return;
  }
  if (on)
    for (Setting other : RadioGroupOf(s)) settings_.*SwitchMember(other) = false;
  settings_.*SwitchMember(s) = on;
}

void SettingsSink::SetText(Setting s, const std::string& text) { settings_.*TextMember(s) = text; }

void SettingsSink::ClearList(Setting s) { (settings_.*ListMember(s)).clear(); }

void SettingsSink::AppendToList(Setting s, const std::string& entry) {
  (settings_.*ListMember(s)).push_back(entry);
}

ProjectText::ProjectText(TextReader& in) {
  if (in.Size() > kMaxProjectBytes) throw ProjectTooLargeError();
  bytes_ = in.ReadRest();
  // A file holding no CR at all cannot come from a program that ends its
  // lines with CR LF: an editor saved it with LF line ends, which the line
  // rule would read as one single line. Its LFs are taken for line ends.
  if (bytes_.find('\r') == std::string::npos) {
    std::string lines;
    lines.reserve(bytes_.size() + bytes_.size() / 8);
    for (const char c : bytes_) {
      if (c == '\n') lines += '\r';
      lines += c;
    }
    bytes_ = std::move(lines);
  }
  code_page_ = DetectCodePage(bytes_);
}

void ProjectText::Read(const CodePage& job, ProjectSink& sink) const {
  TextReader in(std::make_unique<MemoryStream>(Recode(bytes_, code_page_, job)));
  ReadProject(in, sink);
}

void LoadProject(FileSystem& fs, const std::string& file_name, TJobSettings& settings) {
  std::unique_ptr<TextReader> in = fs.OpenText(file_name);
  const ProjectText project(*in);
  // Its texts are kept as the bytes they are.
  const CodePage bytes_as_they_are(project.code_page().value_or("WINDOWS-1251"));
  SettingsSink sink(settings);
  project.Read(bytes_as_they_are, sink);
}

}  // namespace catalix
