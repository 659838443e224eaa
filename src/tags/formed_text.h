// The forms of values in a list of a job: which form a job writes its
// values in, and a value's form as text of the job's code page.
#pragma once

#include <string>
#include <string_view>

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
// it, or as "?" where it cannot; the backslashes of its escapes are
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

// The real path of `forms` (UTF-8) with the separators of the job's style
// (`always_collapse`: runs of backslashes as one whatever `doubleslash`).
std::string RealPath(const PathForms& forms, bool always_collapse);

// `value` with the separators of the job's style: runs of backslashes as one
// (with `doubleslash` or `always_collapse`), backslashes as "/" (`slash2`).
// A formed path takes it before its escapes are made.
void SeparatorStyle(const TJobSettings& settings, bool always_collapse, std::string& value);

// The last "\" of the engine path `path` outside its marked host names, or
// npos.
size_t LastSeparator(std::string_view path);

}  // namespace catalix
