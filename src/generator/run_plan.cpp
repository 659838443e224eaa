#include "generator/run_plan.h"

#include <algorithm>

#include "generator/name_parts.h"
#include "platform/errors.h"
#include "platform/int_convert.h"
#include "tags/filters.h"
#include "tags/list_totals.h"
#include "text/ascii_case.h"

namespace catalix {

std::string RunPlan::DirName(std::string_view path) const {
  std::string dir;
  dir.reserve(drive.size() + 1 + path.size());
  dir.append(drive).append(1, ':').append(path);
  return dir;
}

bool RunPlan::IsListName(std::string_view name) const {
  return std::any_of(list_names.begin(), list_names.end(),
                     [name](const std::string& list) { return EqualsIgnoreCase(name, list); });
}

RunPlan PlanRun(const TJobSettings& job) {
  RunPlan plan;
  plan.job = job;
  plan.tree = job.subdir;
  plan.per_directory_lists = job.subdir && job.list4dir1;
  plan.drive = StartDrive(job.startfrom);
  plan.start_path = StartPath(job.startfrom);
  // A single directory is listed by the name the job gives it; a tree's
  // directories by drive ":" path, the start one too.
  plan.root = plan.tree ? plan.DirName(plan.start_path) : job.startfrom;
  plan.masks = SetFileMask(job);
  try {
    plan.maxlev = StrToInt(job.maxlev);
  } catch (const Error&) {
  }
  if (plan.per_directory_lists) {
    if (!job.basename.empty()) plan.list_names.push_back(job.basename);
  } else {
    // "C:\x.txt" lies in "C:\", "C:x.txt" in "C:", "x.txt" in ".".
    const std::string& list = job.singlename;
    const size_t slash = list.find_last_of("\\/");
    if (slash != std::string::npos)
      plan.list_folder = list.substr(0, slash == 2 && list[1] == ':' ? 3 : slash);
    else if (list.size() > 2 && list[1] == ':')
      plan.list_folder = list.substr(0, 2);
    else
      plan.list_folder = ".";
    plan.list_name = slash != std::string::npos ? list.substr(slash + 1)
                                                : list.substr(plan.list_folder == "." ? 0 : 2);
    if (!plan.list_name.empty()) plan.list_names.push_back(plan.list_name);
  }
  for (const std::string& tmpl : job.filebox1) plan.reads = plan.reads | TemplateReads(tmpl);
  // The totals of titles and footers take the facts and the audio facts of
  // every file listed: read ahead as the lines' own reads are.
  const TotalsNeeds totals = TotalsNeedsOf(job);
  if (totals.facts) plan.reads = plan.reads | FileRead::kFacts;
  if (totals.audio) plan.reads = plan.reads | FileRead::kAudio;
  // An empty cut marker never occurs: the cut text is empty, nothing read.
  if (job.cutstart.empty() || job.cutend.empty()) plan.reads = plan.reads & ~FileRead::kCutText;
  if (DigestsOf(plan.reads) != 0) plan.digest_cache = DigestCache::ForThisUser();
  return plan;
}

}  // namespace catalix
