/*
 * Turns the outcome of a run into indented JSON text. ReportJson builds the arrays first, showing
 * engine names through Host and passing error texts through ErrorReport and EngineTextToUtf8, then
 * moves the arrays into one object. The file system is asked only for its drive map and code page.
 */
#include "cli/run_report.h"

#include <nlohmann/json.hpp>

#include "platform/errors.h"
#include "platform/host_name.h"
#include "platform/host_path.h"

namespace catalix {

namespace {

using json = nlohmann::ordered_json;

std::string Host(const PosixFileSystem& fs, const std::string& name) {
  return ShownAsHostPath(fs.drives(), fs.code_page(), name);
}

const char* ReasonName(PassedOverReason reason) {
  switch (reason) {
    case PassedOverReason::kUnreadableFolder: return "unreadable folder";
    case PassedOverReason::kFolderLink: return "folder link";
    case PassedOverReason::kRefusedLink: return "refused link";
    case PassedOverReason::kUnreadableFile: return "unreadable file";
    case PassedOverReason::kInexactName: return "inexact name";
  }
  return "";
}

json LeftOut(const PosixFileSystem& fs, const LeftOutList& left) {
  return {{"path", Host(fs, left.list)},
          {"reason", EngineTextToUtf8(fs.code_page(), ErrorReport(left.reason))}};
}

}  // namespace

std::string ReportJson(const RunReport& report, const PosixFileSystem& fs) {
  const RunSummary& s = report.summary;
  json lists = json::array();
  // These paths are host paths already, so they go in without Host, unlike the engine names below.
  for (const ReportedList& list : report.lists)
    lists.push_back({{"path", list.path}, {"change", list.change}});
  json left_out = json::array();
  for (const LeftOutList& entry : s.skipped_lists) left_out.push_back(LeftOut(fs, entry));
  json inexact = json::array();
  json passed_over = json::array();
  // Each entry lands in just one array: an inexact name as a bare path, anything else as an object
  // with its reason. An item without an error text has no "error" key.
  for (const PassedOver& entry : s.passed_over) {
    if (entry.reason == PassedOverReason::kInexactName) {
      inexact.push_back(Host(fs, entry.path));
      continue;
    }
    json item = {{"path", Host(fs, entry.path)}, {"reason", ReasonName(entry.reason)}};
    if (!entry.error.empty())
      item["error"] = EngineTextToUtf8(fs.code_page(), ErrorReport(entry.error));
    passed_over.push_back(std::move(item));
  }
  // An ordered_json keeps its keys in the order given here. The top-level "error" is present even
  // without a failure, as null.
  const json out = {
      {"version", 1},
      {"exit_code", report.exit_code},
      {"dry_run", report.dry_run},
      {"error", report.error ? json(*report.error) : json(nullptr)},
      {"seconds", report.seconds},
      {"files", s.files},
      {"folders", s.folders},
      {"code_page", fs.code_page().name()},
      {"lists", std::move(lists)},
      {"lists_left_out", std::move(left_out)},
      {"inexact_name_count", s.inexact_names},
      {"inexact_names", std::move(inexact)},
      {"passed_over", std::move(passed_over)},
      {"start_problems", report.start_problems},
  };
  // The replace handler matters: with the default one, dump throws on bytes that are no UTF-8.
  return out.dump(2, ' ', false, json::error_handler_t::replace) + "\n";
}

}  // namespace catalix
