// The checks that run before a job starts. Only what can be seen without
// touching the disk is checked (a name that is empty, a per-directory list
// name that would leave its directory); whether the directory exists or the
// target can be written shows up during the run.
#pragma once

#include <string>
#include <string_view>

#include "settings/job_settings.h"

namespace catalix {

// The messages, in the job code page (Windows-1251 bytes).
// "Не указан каталог, где находятся файлы"
inline constexpr std::string_view kNoSourceMessage =
    "\xcd\xe5 \xf3\xea\xe0\xe7\xe0\xed \xea\xe0\xf2\xe0\xeb\xee\xe3, \xe3\xe4\xe5 "
    "\xed\xe0\xf5\xee\xe4\xff\xf2\xf1\xff \xf4\xe0\xe9\xeb\xfb";
// "Не указано имя конечного файла для списка"
inline constexpr std::string_view kNoTargetMessage =
    "\xcd\xe5 \xf3\xea\xe0\xe7\xe0\xed\xee \xe8\xec\xff \xea\xee\xed\xe5\xf7\xed\xee\xe3\xee "
    "\xf4\xe0\xe9\xeb\xe0 \xe4\xeb\xff \xf1\xef\xe8\xf1\xea\xe0";
// "Не указано имя файла для списков по каталогам"
inline constexpr std::string_view kNoBasenameMessage =
    "\xcd\xe5 \xf3\xea\xe0\xe7\xe0\xed\xee \xe8\xec\xff \xf4\xe0\xe9\xeb\xe0 \xe4\xeb\xff "
    "\xf1\xef\xe8\xf1\xea\xee\xe2 \xef\xee \xea\xe0\xf2\xe0\xeb\xee\xe3\xe0\xec";
// "Не создан шаблон для файлов"
inline constexpr std::string_view kNoTemplateMessage =
    "\xcd\xe5 \xf1\xee\xe7\xe4\xe0\xed \xf8\xe0\xe1\xeb\xee\xed \xe4\xeb\xff "
    "\xf4\xe0\xe9\xeb\xee\xe2";
// "Имя файла для списков по каталогам не должно содержать \ и /"
inline constexpr std::string_view kBadBasenameMessage =
    "\xc8\xec\xff \xf4\xe0\xe9\xeb\xe0 \xe4\xeb\xff \xf1\xef\xe8\xf1\xea\xee\xe2 \xef\xee "
    "\xea\xe0\xf2\xe0\xeb\xee\xe3\xe0\xec \xed\xe5 \xe4\xee\xeb\xe6\xed\xee "
    "\xf1\xee\xe4\xe5\xf0\xe6\xe0\xf2\xfc \\ \xe8 /";

// Runs the checks in their order and returns the report: the message of
// every failed check, each preceded by a CR (code 13), with the first CR
// dropped; empty when the job can start.
//
// The checks: the source directory is named; the output file is named
// (single-directory mode, or a tree run into one common list) or else the
// per-directory list name is; a tree run with one list per directory has a
// list name without "\" or "/" (so a job never writes outside the
// directories it lists); there is a file template.
std::string CheckStart(const TJobSettings& settings);

}  // namespace catalix
