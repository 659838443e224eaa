#include "generator/run_plan.h"

#include <algorithm>

#include "generator/name_parts.h"
#include "platform/errors.h"
#include "platform/int_convert.h"
#include "tags/filters.h"
#include "text/ascii_case.h"

namespace catalix {

namespace {

// The file name after the last "\" or "/".
std::string_view BaseName(std::string_view name) {
  const size_t slash = name.find_last_of("\\/");
  return slash == std::string_view::npos ? name : name.substr(slash + 1);
}

}  // namespace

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
  if (!job.basename.empty()) plan.list_names.push_back(job.basename);
  if (!job.singlename.empty()) plan.list_names.emplace_back(BaseName(job.singlename));
  for (const std::string& tmpl : job.filebox1) plan.reads = plan.reads | TemplateReads(tmpl);
  // An empty cut marker never occurs: the cut text is empty, nothing read.
  if (job.cutstart.empty() || job.cutend.empty()) plan.reads = plan.reads & ~FileRead::kCutText;
  return plan;
}

}  // namespace catalix
