#include "cli/passed_over_report.h"

#include <string>

#include "platform/errors.h"
#include "platform/host_path.h"

namespace catalix {

namespace {

// The reason's words, in UTF-8.
std::string ReasonText(const PosixFileSystem& fs, const PassedOver& entry) {
  switch (entry.reason) {
    case PassedOverReason::kUnreadableFolder:
      return "folder passed over, it cannot be read: " + ErrorReport(entry.error);
    case PassedOverReason::kFolderLink:
      return "a link to a folder, not walked";
    case PassedOverReason::kUnreadableFile:
      return "file passed over, it cannot be read: " + ErrorReport(entry.error);
    case PassedOverReason::kRefusedLink:
      return "a link to another user's file, not followed";
    case PassedOverReason::kInexactName:
      return "written with ? for what the code page " + fs.code_page().name() +
             " cannot hold";
  }
  return {};
}

// A host path on one line of the terminal: a control character in a name
// shows as "?".
std::string OnOneLine(std::string path) {
  for (char& c : path)
    if (static_cast<unsigned char>(c) < 32 || c == '\x7F') c = '?';
  return path;
}

}  // namespace

bool PrintPassedOver(std::ostream& out, const PosixFileSystem& fs, const RunSummary& summary) {
  bool unreadable = false;
  const std::vector<PassedOver>& entries = summary.passed_over;
  for (size_t i = 0; i < entries.size(); ++i) {
    unreadable |= entries[i].reason == PassedOverReason::kUnreadableFolder ||
                  entries[i].reason == PassedOverReason::kUnreadableFile;
    if (i >= kPassedOverNamed) continue;
    out << "catalix-run: "
        << OnOneLine(ShownAsHostPath(fs.drives(), fs.code_page(), entries[i].path)) << ": "
        << ReasonText(fs, entries[i]) << '\n';
  }
  if (entries.size() > kPassedOverNamed)
    out << "catalix-run: " << entries.size() - kPassedOverNamed
        << " more passed over or written inexactly\n";
  return unreadable;
}

}  // namespace catalix
