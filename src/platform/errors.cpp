/*
 * Gives each failure its fixed text and code at construction. An errno value passes through
 * FromErrno, which prefers a mapped code and otherwise keeps the number with the system's
 * description. Where an exception is caught, ReportOf finishes its text through ErrorReport and
 * copies out the path it carries.
 */
#include "platform/errors.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstring>

namespace catalix {

std::string IoError::TextOf(int code) {
  switch (code) {
    case 2: return "File not found";
    case 3: return "Invalid filename";
    case 4: return "Too many open files";
    case 5: return "File access denied";
    case 100: return "Read beyond end of file";
    case 101: return "Disk full";
    case 106: return "Invalid numeric input";
    default: return "I/O error " + std::to_string(code);
  }
}

IoError::IoError(int code) : Error(TextOf(code)), code_(code) {}

namespace {

// Only the file type bits count; a type that no test matches, a regular file included, ends as "A
// special file".
const char* KindOf(unsigned mode) {
  if (S_ISLNK(mode)) return "A symbolic link";
  if (S_ISFIFO(mode)) return "A FIFO";
  if (S_ISDIR(mode)) return "A folder";
  if (S_ISSOCK(mode)) return "A socket";
  if (S_ISCHR(mode) || S_ISBLK(mode)) return "A device";
  return "A special file";
}

}  // namespace

NotRegularFileError::NotRegularFileError(unsigned mode)
    : IoError(5, std::string(KindOf(mode)) + ", not a regular file") {}

ChangedMeanwhileError::ChangedMeanwhileError()
    : IoError(5, "Changed by another program while it was replaced") {}

FolderChangedError::FolderChangedError()
    : IoError(5, "Not the folder the run listed: changed by another program meanwhile") {}

ConvertError::ConvertError(const std::string& text)
    : Error("'" + text + "' is not a valid integer value") {}

// The path stands at offset 17, the length of "Cannot open file "; the reason stays out of what().
StreamOpenError::StreamOpenError(const std::string& file_name, std::string reason)
    : Error("Cannot open file ", file_name, ""), reason_(std::move(reason)) {}

StreamReadError::StreamReadError() : Error("Stream read error") {}

namespace {

// The code of the errno values that have one; 0 for the others.
int MappedCode(int err) {
  // No case may give 0, which FromErrno reads as no mapping.
  switch (err) {
    case ENOENT: return 2;
    case ENOTDIR: return 3;
    case EMFILE:
    case ENFILE: return 4;
    case EACCES:
    case EPERM:
    case EISDIR: return 5;
    case ENOSPC:
    case EDQUOT: return 101;
    default: return 0;
  }
}

}  // namespace

IoError IoError::FromErrno(int err) {
  // A name or path the platform cannot take is no missing file: it says so.
  if (err == ENAMETOOLONG) return IoError(3, "File name too long");
  const int code = MappedCode(err);
  if (code) return IoError(code);
  // The system's own reason for the rest ("Input/output error", "Read-only
  // file system"), in English whatever the locale.
  const char* reason = ::strerrordesc_np(err);
  // IoError(err) alone would look the number up in TextOf: EIO, 5 on Linux, would read "File
  // access denied". The reason is null for a value the system does not know.
  return reason ? IoError(err, reason) : IoError(err, "I/O error " + std::to_string(err));
}

void ThrowErrno(int err) { throw IoError::FromErrno(err); }

std::string ErrorReport(std::string_view text) {
  std::string report(text);
  // back() needs a text that is not empty. Without the cast, a signed char 0xC0 would compare as
  // -64 and get no period.
  if (!report.empty() && static_cast<unsigned char>(report.back()) > 46) report += '.';
  return report;
}

// ErrorReport only appends, so path_at still fits the finished text.
PathReport ReportOf(const std::exception& e) {
  PathReport report{ErrorReport(e.what()), {}, 0};
  if (const auto* error = dynamic_cast<const Error*>(&e)) {
    report.path = error->path();
    report.path_at = error->path_at();
  }
  return report;
}

}  // namespace catalix
