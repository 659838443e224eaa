/*
 * Tests the names in the settings for emptiness and the list name for separators, gathering the
 * failures instead of stopping at the first.
 */
#include "generator/start_checks.h"

namespace catalix {

std::vector<StartProblem> CheckStart(const TJobSettings& s) {
  std::vector<StartProblem> problems;
  if (s.startfrom.empty()) problems.push_back(StartProblem::kNoSource);
  if (!s.subdir || s.list4dir0) {
    if (s.singlename.empty()) problems.push_back(StartProblem::kNoTarget);
  } else if (s.basename.empty()) {
    problems.push_back(StartProblem::kNoBasename);
  }
  // An empty basename holds no separator, so it never yields both basename problems.
  if (s.subdir && s.list4dir1 && s.basename.find_first_of("\\/") != std::string::npos)
    problems.push_back(StartProblem::kBadBasename);
  if (s.filebox1.empty()) problems.push_back(StartProblem::kNoTemplate);
  return problems;
}

}  // namespace catalix
