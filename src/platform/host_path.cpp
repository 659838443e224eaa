/*
 * Converts between host paths in UTF-8 and drive paths in the job's code page, and rewrites
 * captions and error reports to show host paths. DriveToHostPath does the mapping for both kinds
 * of text, and its nullopt makes them fall back to plain conversion with EngineTextToUtf8.
 */
#include "platform/host_path.h"

#include <filesystem>

#include "platform/errors.h"
#include "platform/host_name.h"

namespace catalix {

namespace {

bool IsDrivePath(std::string_view text) {
  return text.size() >= 2 && text[1] == ':' &&
         ((text[0] >= 'A' && text[0] <= 'Z') || (text[0] >= 'a' && text[0] <= 'z'));
}

}  // namespace

DrivePathOfHost HostToDrivePath(const DriveMap& drives, const CodePage& code_page,
                                const std::string& host) {
  DrivePathOfHost result;
  std::error_code error;
  std::filesystem::path absolute = std::filesystem::absolute(host, error);
  if (error) absolute = host;
  // Normalising works on the text alone, so the file need not exist. The result is set before the
  // drive is looked up, so a caller has the absolute path even when a problem is reported.
  result.absolute = absolute.lexically_normal().string();
  const std::string drive_path = drives.FromHost(result.absolute);
  if (drive_path.empty()) {
    result.problem = DrivePathProblem::kNoDrive;
    return result;
  }
  std::optional<std::string> name = code_page.FromUtf8Exact(drive_path);
  if (!name) {
    result.problem = DrivePathProblem::kCodePage;
    return result;
  }
  result.name = std::move(*name);
  return result;
}

std::optional<std::string> DriveToHostPath(const DriveMap& drives, const CodePage& code_page,
                                           std::string_view name) {
  if (!IsDrivePath(name)) return std::nullopt;
  try {
    // The order matters: a "\" inside a marked name is still escaped while ToHost turns separators
    // into "/", and becomes a real "\" only afterwards.
    return HostPathUnescaped(drives.ToHost(EngineTextToEscapedUtf8(code_page, name)));
  } catch (const IoError&) {
    return std::nullopt;
  }
}

std::string ShownAsHostPath(const DriveMap& drives, const CodePage& code_page,
                            std::string_view text) {
  if (std::optional<std::string> host = DriveToHostPath(drives, code_page, text)) return *host;
  std::string shown = EngineTextToUtf8(code_page, text);
  // Done after the conversion, because in some double-byte code pages the byte of "\" can be the
  // second half of a letter.
  for (char& c : shown)
    if (c == '\\') c = '/';
  return shown;
}

std::string ReportWithHostPath(const DriveMap* drives, const CodePage& code_page,
                               const PathReport& report) {
  const std::string_view text = report.text;
  // The range is tested before substr, which throws when its start lies past the end. A report
  // whose position does not match its path is converted whole.
  if (report.path.empty() || report.path_at + report.path.size() > text.size() ||
      text.substr(report.path_at, report.path.size()) != report.path)
    return EngineTextToUtf8(code_page, text);
  std::optional<std::string> host;
  if (drives) host = DriveToHostPath(*drives, code_page, report.path);
  // The three pieces are converted separately, as path_at counts bytes of the unconverted text and
  // a host path is UTF-8 already. In "Cannot open Z:\a" the path starts at 12 and is 4 long, so
  // the tail starts at 16 and is empty.
  return EngineTextToUtf8(code_page, text.substr(0, report.path_at)) +
         (host ? *host : EngineTextToUtf8(code_page, report.path)) +
         EngineTextToUtf8(code_page, text.substr(report.path_at + report.path.size()));
}

}  // namespace catalix
