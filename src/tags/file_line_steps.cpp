#include "tags/file_line_steps.h"

#include <array>
#include <string>

namespace catalix {

namespace {

std::vector<FormBase> MakeFormBases() {
  std::vector<FormBase> bases;
  auto add = [&](std::string_view tag, LineSlot slot) {
    bases.push_back({tag.substr(1, tag.size() - 2), slot});  // "<NAME>" -> "NAME"
  };
  for (int n = 1; n <= 9; ++n) add(kDirTags[n - 1], DirSlot(n));
  for (int n = 1; n <= 9; ++n) add(kDTags[n - 1], DirSlot(n));
  for (int n = 1; n <= 9; ++n) add(kCutDirTags[n - 1], CutSlot(n));
  add("<PATH>", LineSlot::kPath);
  add("<DRIVE>", LineSlot::kCount);
  add("<EXT>", LineSlot::kExt);
  add("<NAME>", LineSlot::kName);
  for (int i = 0; i < 7; ++i) add(kMp3Tags[i], SlotAfter(LineSlot::kMp3Album, i));
  for (int i = 0; i < 12; ++i) add(kAudioTags[i], SlotAfter(LineSlot::kAudioTitle, i));
  for (int i = 0; i < 3; ++i) add(kImgTags[i], SlotAfter(LineSlot::kImgWidth, i));
  add(kWebTags[0], LineSlot::kRelPath);
  add("<RUSNAME>", LineSlot::kRusName);
  add("<CUTTEXT>", LineSlot::kCutText);
  add("<SIZE>", LineSlot::kSize);
  add("<KSIZE>", LineSlot::kKSize);
  add("<MSIZE>", LineSlot::kMSize);
  add("<TIME>", LineSlot::kTime);
  add("<DATE>", LineSlot::kDate);
  add("<#>", LineSlot::kCounter);
  return bases;
}

using FormTags = std::array<std::vector<std::string>, static_cast<size_t>(ValueForm::kCount)>;

FormTags MakeFormTags() {
  FormTags tags;
  for (size_t f = 1; f < tags.size(); ++f) {
    for (const FormBase& base : kFormBases) {
      std::string tag = "<";
      tag.append(kFormPrefixes[f]).append(base.name).append(">");
      for (const std::string_view web : kWebTags)
        if (EqualsIgnoreCase(web, tag)) tag.clear();  // today's tag keeps its meaning
      tags[f].push_back(std::move(tag));
    }
  }
  return tags;
}

}  // namespace

const std::vector<FormBase> kFormBases = MakeFormBases();

std::string_view FormTag(ValueForm form, size_t base) {
  static const FormTags tags = MakeFormTags();
  return tags[static_cast<size_t>(form)][base];
}

}  // namespace catalix
