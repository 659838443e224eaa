/*
 * Builds the tags that name a value in another form, such as "<jsonNAME>", and works out from a
 * template which parts of a file have to be read. kFormBases lists the values; FormTag makes the
 * tag texts from it once, on its first call, and TemplateReads searches a template for plain tags
 * and forms alike.
 */
#include "tags/file_line_steps.h"

#include <array>

#include "text/ascii_case.h"

namespace catalix {

namespace {

std::vector<FormBase> MakeFormBases() {
  std::vector<FormBase> bases;
  auto add = [&](std::string_view tag, LineSlot slot, FileRead reads = FileRead::kNone) {
    bases.push_back({tag.substr(1, tag.size() - 2), slot, reads});  // "<NAME>" -> "NAME"
  };
  for (int n = 1; n <= 9; ++n) add(kDirTags[n - 1], DirSlot(n));
  for (int n = 1; n <= 9; ++n) add(kDTags[n - 1], DirSlot(n));
  for (int n = 1; n <= 9; ++n) add(kCutDirTags[n - 1], CutSlot(n));
  add("<PATH>", LineSlot::kPath);
  add("<DRIVE>", LineSlot::kCount);
  add("<EXT>", LineSlot::kExt);
  add("<NAME>", LineSlot::kName);
  add("<FILENAME>", LineSlot::kFileName);
  // "<RELPATH>" lies just before the skipped range of slots and so does get forms.
  for (const std::span<const FileTag> table : kFileTagTables)
    for (const FileTag& tag : table)
      if (tag.slot < LineSlot::kUrlName || tag.slot > kLastStepsSlot)  // no web-safe value
        add(tag.text, tag.slot, tag.reads);
  return bases;
}

using FormTags = std::array<std::vector<std::string>, static_cast<size_t>(ValueForm::kCount)>;

FormTags MakeFormTags() {
  FormTags tags;
  // Starts at 1 because form 0 is plain: its row stays empty, and FormTag must not be asked for
  // it.
  for (size_t f = 1; f < tags.size(); ++f) {
    for (const FormBase& base : kFormBases) {
      std::string tag = "<";
      tag.append(kFormPrefixes[f]).append(base.name).append(">");
      for (const FileTag& web : kWebTags)
        if (EqualsIgnoreCase(web.text, tag)) tag.clear();  // today's tag keeps its meaning
      // A cleared tag is still added, so that an index means the same entry here and in
      // kFormBases.
      tags[f].push_back(std::move(tag));
    }
  }
  return tags;
}

}  // namespace

const std::vector<FormBase> kFormBases = MakeFormBases();

std::string_view FormTag(ValueForm form, size_t base) {
  // Filled once from kFormBases; a call before that list is initialised would leave the rows empty
  // for good.
  static const FormTags tags = MakeFormTags();
  return tags[static_cast<size_t>(form)][base];
}

FileRead TemplateReads(std::string_view tmpl) {
  FileRead reads = FileRead::kNone;
  for (const std::span<const FileTag> table : kFileTagTables)
    for (const FileTag& tag : table)
      if (FindIgnoreCase(tmpl, tag.text) != std::string_view::npos) reads = reads | tag.reads;
  // A second pass is needed because "<jsonSIZE>" does not contain "<SIZE>".
  for (size_t f = 1; f < std::size(kFormPrefixes); ++f) {
    // Without the opening, such as "<json", no tag of this form can be there, so its whole list is
    // skipped.
    if (FindIgnoreCase(tmpl, std::string("<").append(kFormPrefixes[f])) == std::string_view::npos)
      continue;
    for (size_t b = 0; b < kFormBases.size(); ++b) {
      const std::string_view tag = FormTag(static_cast<ValueForm>(f), b);
      if (!tag.empty() && FindIgnoreCase(tmpl, tag) != std::string_view::npos)
        reads = reads | kFormBases[b].reads;
    }
  }
  return reads;
}

bool Mp3TagsRead(std::string_view ext) { return FindIgnoreCase(ext, "MP3") != std::string_view::npos; }

}  // namespace catalix
