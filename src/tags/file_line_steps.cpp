#include "tags/file_line_steps.h"

#include "text/ascii_case.h"

namespace catalix {

FileRead TemplateReads(std::string_view tmpl) {
  FileRead reads = FileRead::kNone;
  for (const std::span<const FileTag> table : kFileTagTables)
    for (const FileTag& tag : table)
      if (FindIgnoreCase(tmpl, tag.text) != std::string_view::npos) reads = reads | tag.reads;
  return reads;
}

bool Mp3TagsRead(std::string_view ext) { return FindIgnoreCase(ext, "MP3") != std::string_view::npos; }

}  // namespace catalix
