#include "generator/start_checks.h"

namespace catalix {

std::string CheckStart(const TJobSettings& s) {
  std::string report;
  auto add = [&report](std::string_view message) {
    report.push_back('\r');
    report.append(message);
  };
  if (s.startfrom.empty()) add(kNoSourceMessage);
  if (!s.subdir || s.list4dir0) {
    if (s.singlename.empty()) add(kNoTargetMessage);
  } else if (s.basename.empty()) {
    add(kNoBasenameMessage);
  }
  if (s.subdir && s.list4dir1 && s.basename.find_first_of("\\/") != std::string::npos)
    add(kBadBasenameMessage);
  if (s.filebox1.empty()) add(kNoTemplateMessage);
  return report.empty() ? report : report.substr(1);
}

}  // namespace catalix
