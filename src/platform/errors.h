// The engine's failures. Each exception carries the exact text that the
// application's error report shows; callers catch `Error` at the edges (a
// window handler, main) and show `ErrorReport(e.what())`. A failure that
// names a path also carries that path as a value, so that the window can
// show it as the user knows it (ReportOf, ReportWithHostPath).
#pragma once

#include <cstddef>
#include <exception>
#include <stdexcept>
#include <string>
#include <string_view>

namespace catalix {

// Base of every failure the engine raises on purpose.
class Error : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;

  // The path the text names (an engine name in the job's code page), empty
  // when it names none, and where it stands in the text.
  const std::string& path() const { return path_; }
  size_t path_at() const { return path_at_; }

 protected:
  // The text `before` + `path` + `after`, naming `path`.
  Error(const std::string& before, const std::string& path, const std::string& after)
      : std::runtime_error(before + path + after), path_(path), path_at_(before.size()) {}

 private:
  std::string path_;
  size_t path_at_ = 0;
};

// An I/O failure with the platform's numeric code (2 "File not found",
// 3 "Invalid filename", 5 "File access denied", ...; others "I/O error %d").
class IoError : public Error {
 public:
  explicit IoError(int code);
  int code() const { return code_; }

  // The error of a POSIX errno value: the mapped code with its text (ENOENT
  // 2, EACCES 5, ...), and for any other value e the code e with the
  // system's reason (EIO "Input/output error", not access denied; EROFS
  // "Read-only file system").
  static IoError FromErrno(int err);

  // The standard text of an I/O error code.
  static std::string TextOf(int code);

 protected:
  IoError(int code, const std::string& text) : Error(text), code_(code) {}

 private:
  int code_;
};

// Something other than a regular file where one is read or a list is written
// (a link, a FIFO, a device, a folder): access denied (5) with the kind, "A
// FIFO, not a regular file".
class NotRegularFileError : public IoError {
 public:
  // The error of the file type bits of `mode` (of lstat or fstat).
  explicit NotRegularFileError(unsigned mode);
};

// A file written by another program while a list replacing it was being
// compared with it: access denied (5), "Changed by another program while it
// was replaced".
class ChangedMeanwhileError : public IoError {
 public:
  ChangedMeanwhileError();
};

// A folder of a walk where a link or another folder stands now, in place of
// the one the walk listed: access denied (5), "Not the folder the run
// listed: changed by another program meanwhile".
class FolderChangedError : public IoError {
 public:
  FolderChangedError();
};

// A text that is not a whole number: "'%s' is not a valid integer value".
class ConvertError : public Error {
 public:
  explicit ConvertError(const std::string& text);
};

// A file stream that cannot be opened: "Cannot open file %s". `reason` is
// the system's reason where one is known ("File not found", "Access
// denied"), empty otherwise.
class StreamOpenError : public Error {
 public:
  explicit StreamOpenError(const std::string& file_name, std::string reason = {});
  const std::string& reason() const { return reason_; }

 private:
  std::string reason_;
};

// A stream read that falls short: "Stream read error".
class StreamReadError : public Error {
 public:
  StreamReadError();
};

// Throws IoError::FromErrno(err).
[[noreturn]] void ThrowErrno(int err);

// The text of the application's error report: `text`, then a period unless
// it is empty or already ends in a character of code 46 or less.
std::string ErrorReport(std::string_view text);

// An error report with the path it names, if any.
struct PathReport {
  std::string text;    // ErrorReport(e.what())
  std::string path;    // the path named in `text`, or empty
  size_t path_at = 0;  // where `path` stands in `text`
};

// The report of `e`, with its path when it is an Error that names one.
PathReport ReportOf(const std::exception& e);

}  // namespace catalix
