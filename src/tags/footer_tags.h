// Expansion of title and footer lines: the directory the list belongs to,
// the counter reached, the list's level and the charset it is written in, in
// plain or comment form.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "settings/job_settings.h"
#include "tags/formed_text.h"
#include "tags/line_tags.h"
#include "tags/list_totals.h"

namespace catalix {

// Reads `tagscomm` (comment form "<!--<TAG>-->") and `slash2` of `settings`.
// `charset` is the name "<CHARSET>" gives (CharsetName of the job code page).
// With `totals`, the totals of the list (list_totals.h) are put in.
// With `forms`, the forms of its values are made (text/value_forms.h), and
// every value takes the job's form of values. "<HOSTPATH>" is the folder on
// the host with the drive standing for `drive_folder`.
std::string FooterTag(const TJobSettings& settings, std::string line, const std::string& drive,
                      const std::string& path, int32_t counter, int level, std::string_view charset,
                      const PathForms* forms = nullptr, const ListTotals* totals = nullptr,
                      const DriveFolderText& drive_folder = {});

// A title line of a single folder's list, which is written as typed but for
// the totals (with `totals`) and "<HOSTPATH>" with its forms, the folder
// `path` on the host; in the comment form alone with `tagscomm`.
std::string SingleFolderTitle(const TJobSettings& settings, std::string line,
                              const std::string& path, const PathForms* forms,
                              const ListTotals* totals, const DriveFolderText& drive_folder);

}  // namespace catalix
