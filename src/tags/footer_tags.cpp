/*
 * Fills the tags of a title or footer line with the values of one folder and, when given, the
 * totals of a list. Both entry points move the text into a TagLine, run the replacements over it
 * through one ListLineTags and take the text back out. They share the host path steps; the footer
 * adds folder names, drive, counter and charset. Without `forms` values go in plain and the steps
 * for formed tags are skipped; without `totals` the total tags stay as text.
 */
#include "tags/footer_tags.h"

#include <algorithm>
#include <optional>
#include <string_view>

#include "platform/host_name.h"
#include "tags/file_line_steps.h"
#include "tags/line_tags.h"
#include "tags/tag_step.h"
#include "tags/text_helpers.h"

namespace catalix {

namespace {

// Replaces a tag of a title or footer line by ReplaceBy: with `tagscomm` its
// comment form "<!--" tag "-->" alone.
class ListLineTags {
 public:
  ListLineTags(const TJobSettings& settings, TagLine& text) : settings_(settings), text_(text) {}
  template <typename MakeValue>
  void operator()(std::string_view tag, MakeValue&& make_value) {
    if (settings_.tagscomm) {
      form_.assign("<!--").append(tag).append("-->");
      // The view now points into form_, a member, so the text lives through the ReplaceBy call;
      // the next call overwrites it. "<PATH>" is then searched as "<!--<PATH>-->".
      tag = form_;
    }
    text_.ReplaceBy(tag, make_value);
  }

 private:
  const TJobSettings& settings_;
  TagLine& text_;
  std::string form_;
};

// "<HOSTPATH>" and its forms: the folder `path` (as the line shows it) on the
// host, in the job's form of values; a form is made of the real names of the
// drive folder and of `forms->engine_path`.
void HostPathSteps(TagLine& text, ListLineTags& replace, const TJobSettings& settings,
                   const std::string& path, const PathForms* forms,
                   const DriveFolderText& drive_folder) {
  // Reads `forms` without a check, so it may run only when `forms` is set; job_form is kPlain
  // otherwise, which keeps the step below away from it.
  auto formed = [&](ValueForm form, LineSlot) {
    return FormedJobText(
        form, RealHostFolderPath(forms->code_page, drive_folder.engine, forms->engine_path),
        forms->code_page);
  };
  const ValueForm job_form = forms ? JobValueForm(settings) : ValueForm::kPlain;
  replace("<HOSTPATH>", [&] {
    return job_form != ValueForm::kPlain ? formed(job_form, LineSlot::kHostPath)
                                         : HostFolderPath(drive_folder.shown, path);
  });
  if (forms)
    FormStepsOf(
        text, [](LineSlot slot) { return slot == LineSlot::kHostPath; }, formed, replace);
}

}  // namespace

std::string FooterTag(const TJobSettings& settings, std::string line, const std::string& drive,
                      const std::string& path, int32_t counter, int level, std::string_view charset,
                      const PathForms* forms, const ListTotals* totals,
                      const DriveFolderText& drive_folder) {
  TagLine text(std::move(line));
  ListLineTags replace(settings, text);
  // Made by the first formed value that needs the real names and kept for the later ones of this
  // line.
  std::optional<RealPath> real;
  // A value of the line in `value_form`, the path's from its real names.
  auto formed = [&](ValueForm value_form, LineSlot slot) {
    const CodePage& code_page = forms->code_page;
    // kCount, which is no slot of a value, stands for the drive here.
    if (slot == LineSlot::kCount) return FormedJobText(value_form, drive, code_page);
    if (slot == LineSlot::kCounter)
      return FormedJobText(value_form, std::to_string(counter), code_page);
    if (!real) real.emplace(code_page, forms->engine_path, settings, false);
    // The directory slots count from 0 and the cut slots from kCut1, while the names count from 1:
    // slot 2 gives DirName(3), kCut1 + 2 gives CutDir(3). kPath has to be tested first, as it
    // belongs to neither run.
    const std::string value =
        slot == LineSlot::kPath ? real->Path()
        : slot < LineSlot::kCut1
            ? real->DirName(static_cast<int>(slot) + 1)
            : real->CutDir(static_cast<int>(slot) - static_cast<int>(LineSlot::kCut1) + 1);
    return FormedJobText(value_form, value, code_page);
  };
  const ValueForm job_form = forms ? JobValueForm(settings) : ValueForm::kPlain;
  auto value = [&](LineSlot slot, auto&& plain) {
    return job_form != ValueForm::kPlain ? formed(job_form, slot) : plain();
  };
  if (text.HasChar('<')) {  // both forms of every tag begin with "<"
    for (int n = 1; n <= 9; ++n)
      replace(kDirTags[n - 1], [&] { return value(DirSlot(n), [&] { return DirName(path, n); }); });
    for (int n = 1; n <= 9; ++n)
      replace(kDTags[n - 1], [&] { return value(DirSlot(n), [&] { return DirName(path, n); }); });
    for (int n = 1; n <= 9; ++n)
      replace(kCutDirTags[n - 1],
              [&] { return value(CutSlot(n), [&] { return CutDir(path, n); }); });
    // One step up for each level below the first: level 1 gives nothing, level 3 gives "..\\..\\".
    replace("<BACKPATH>", [&] { return replicate("..\\", level - 1); });
    replace("<PATH>", [&] { return value(LineSlot::kPath, [&] { return path; }); });
    replace("<DRIVE>", [&] { return drive; });
    replace("<#>", [&] { return std::to_string(counter); });
    replace("<CHARSET>", [&] { return std::string(charset); });
    HostPathSteps(text, replace, settings, path, forms, drive_folder);
    if (totals)
      for (const TotalTag& total : TotalTags())
        replace(total.tag, [&] { return total.value(*totals); });
    if (forms)
      FormStepsOf(
          text,
          [](LineSlot slot) {
            // Lets through just the slots that `formed` above can tell apart; another slot would
            // end up in its cut directory branch.
            return slot < LineSlot::kPathSlash || slot == LineSlot::kPath ||
                   slot == LineSlot::kCount || slot == LineSlot::kCounter;
          },
          formed, replace);
  }
  line = text.Take();
  // Changes the whole line, literal text included, also when it holds no tag. RestoreBackslashes
  // must come after it, or the backslashes put back would become slashes too.
  if (settings.slash2) std::replace(line.begin(), line.end(), '\\', '/');
  if (forms) RestoreBackslashes(line);
  return line;
}

// Handles the host path and the totals alone: a tag such as "<PATH>" stays in the title as text,
// and slash2 is not applied.
std::string SingleFolderTitle(const TJobSettings& settings, std::string line,
                              const std::string& path, const PathForms* forms,
                              const ListTotals* totals, const DriveFolderText& drive_folder) {
  TagLine text(std::move(line));
  if (!text.HasChar('<')) return text.Take();  // both forms of every tag begin with "<"
  ListLineTags replace(settings, text);
  HostPathSteps(text, replace, settings, path, forms, drive_folder);
  if (totals)
    for (const TotalTag& total : TotalTags())
      replace(total.tag, [&] { return total.value(*totals); });
  line = text.Take();
  if (forms) RestoreBackslashes(line);
  return line;
}

}  // namespace catalix
