// The forms of values in a list of a job: which form a job writes its
// values in, and a value's form as text of the job's code page.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/code_page.h"
#include "settings/job_settings.h"
#include "text/value_forms.h"

namespace catalix {

// The form every value tag of the job takes without a form of its own:
// `valuefor` "html", "xml", "json" or "csv"; plain for anything else.
ValueForm JobValueForm(const TJobSettings& settings);

// The characters that lists of `code_page` hold.
const Repertoire& RepertoireOf(const CodePage& code_page);

// The byte that stands for each backslash of a formed value's escapes until
// the separator steps of the run (which turn backslashes into slashes, or
// runs of them into one) are done with the line; RestoreBackslashes then
// puts them back. A formed value holds no control byte of its own.
inline constexpr char kKeptBackslash = '\x1F';
void RestoreBackslashes(std::string& line);

// The form `form` of the UTF-8 text `utf8`, as text of `code_page`: every
// character that the code page cannot hold is written as the form escapes
// it, or as "?" where it cannot; its backslashes (of its escapes and of
// names: the path's separators take the job's style before) are
// kKeptBackslash.
std::string FormedJobText(ValueForm form, std::string_view utf8, const CodePage& code_page);

// What the forms of the values of a directory, title or footer line need:
// the job (its form of values, its separators), the code page of its lists
// and the directory's engine path (platform/host_name.h), whose real names
// the forms show.
struct PathForms {
  const TJobSettings& settings;
  const CodePage& code_page;
  std::string_view engine_path;
};

// The real names of a directory's engine path (UTF-8), split at its
// separators outside marked host names, so that a name holding a backslash
// stays one name; the values of the path tags made of them, with the
// separators of the job's style ("/" with `slash2`; runs of them as one
// with `doubleslash` or `always_collapse`).
class RealPath {
 public:
  RealPath(const CodePage& code_page, std::string_view engine_path, const TJobSettings& settings,
           bool always_collapse);
  // Separated by `separator` whatever the job's style, runs of separators
  // as one.
  RealPath(const CodePage& code_page, std::string_view engine_path, char separator);
  // The whole path, as <PATH> gives it.
  std::string Path() const;
  // dir(n) and cut(n), as <nDIR> and <CUTnDIR> give them (line_tags.h).
  std::string DirName(int n) const;
  std::string CutDir(int n) const;
  // The path from the folder of the entry's list to it, each name followed
  // by a separator, as <RELPATH> gives it (tags/list_relative_path.h).
  std::string Relative(const TJobSettings& settings, std::string_view drive,
                       const CodePage& code_page) const;
  char separator() const { return separator_; }

 private:
  std::vector<std::string> names_;  // "\a\b" gives "", "a", "b"
  char separator_;
};

// The name `name` (host bytes) in the escaped form of GNU checksum files:
// with a backslash, a line feed or a carriage return in it each written as
// "\\", "\n", "\r" (the backslashes as kKeptBackslash) and true returned,
// for the line to begin with a backslash; otherwise as it is, and false.
bool ChecksumName(std::string_view name, std::string& out);

// The real path `relative` (UTF-8, names between `separator` bytes, which
// no name holds) as text of a play-list line of `code_page`: the separators
// as "\", a "\" of a name as kKeptBackslash (it is no separator), a byte
// that would end or break the line (a control character other than a tab)
// as "?"; a list in UTF-8 keeps the other bytes as they are, for a player
// opens the file by them.
std::string PlayListLineText(std::string_view relative, char separator, const CodePage& code_page);

// The last "\" of the engine path `path` outside its marked host names, or
// npos.
size_t LastSeparator(std::string_view path);

}  // namespace catalix
