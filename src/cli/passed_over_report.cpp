/*
 * Prints what a run passed over, cutting the listing at kPassedOverNamed, and tells the caller
 * whether something could not be read. An unreadable file counts as much as an unreadable folder.
 */
#include "cli/passed_over_report.h"

#include <string>

#include "cli/run_messages.h"
#include "platform/errors.h"
#include "platform/host_path.h"

namespace catalix {

namespace {

// A host path on one line of the terminal: a control character in a name
// shows as "?".
std::string OnOneLine(std::string path) {
  // Where char is signed, bytes above 0x7F would be negative without the cast and turn into "?"
  // too.
  for (char& c : path)
    if (static_cast<unsigned char>(c) < 32 || c == '\x7F') c = '?';
  return path;
}

}  // namespace

bool PrintPassedOver(std::ostream& out, const PosixFileSystem& fs, const RunSummary& summary) {
  bool unreadable = false;
  const std::vector<PassedOver>& entries = summary.passed_over;
  for (size_t i = 0; i < entries.size(); ++i) {
    // Noted before the cap is tested, so an unreadable entry beyond the named ones still counts.
    unreadable |= entries[i].reason == PassedOverReason::kUnreadableFolder ||
                  entries[i].reason == PassedOverReason::kUnreadableFile;
    if (i >= kPassedOverNamed) continue;
    out << kPrefix << OnOneLine(ShownAsHostPath(fs.drives(), fs.code_page(), entries[i].path))
        << ": "
        << run_text::PassedOverReasonText(entries[i].reason, ErrorReport(entries[i].error),
                                          fs.code_page().name())
        << '\n';
  }
  // With 23 entries, 20 are named and 3 counted.
  if (entries.size() > kPassedOverNamed)
    out << kPrefix
        << run_text::MorePassedOver(static_cast<int64_t>(entries.size() - kPassedOverNamed))
        << '\n';
  return unreadable;
}

}  // namespace catalix
