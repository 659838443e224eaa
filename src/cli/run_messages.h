// Every text catalix-run shows, in one place: the usage line, the help, the
// complaints about a command line and the lines about a run, in the language
// of the locale (cli/translation.h). Texts are UTF-8; paths in them are host
// paths. The option table (run_options.cpp) holds the one help line of each
// option.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "cli/dry_run_lists.h"
#include "generator/passed_over.h"
#include "generator/start_checks.h"
#include "platform/posix_file_system.h"

namespace catalix {

// The prefix of every line catalix-run writes to standard error.
inline constexpr std::string_view kPrefix = "catalix-run: ";

namespace run_text {

std::string Usage();
// The text of --help: the usage line, the options, the settings.
std::string Help();
std::string Version(std::string_view version);

// Command lines that are no valid one.
std::string UnknownOption(std::string_view option);
std::string NeedsValue(std::string_view option);
std::string TakesNoValue(std::string_view option);
std::string JobsRange(int most);
std::string ReportFormats(std::string_view option);
std::string SetNeedsNameAndValue();
std::string NoSettingNamed(std::string_view name);
std::string SwitchTakesOneOrZero(std::string_view name);
std::string NoOrderNamed(std::string_view option, std::string_view value);
std::string TwoProjects();
std::string TwoDirectories();
std::string NothingToRun();

// A host path the job cannot hold.
std::string OnNoDrive(std::string_view option, std::string_view path, std::string_view drives);
std::string NotInCodePage(std::string_view what, std::string_view text, std::string_view page);
std::string PerFolderToStandardOutput();

// The start checks' reasons.
std::string StartProblemText(StartProblem problem);

// A run.
std::string StandardOutput();
std::string Cancelled(bool by_sigterm);
std::string ListLeftAsItWas(std::string_view list);
std::string StandardOutputIncomplete();
std::string ListLeftOut(std::string_view list, std::string_view reason);
std::string InexactNames(int64_t count, std::string_view page);
// "3 files in 1 folder, 1 list, 0.02 s" after a run that ended well.
std::string Done(int64_t files, int64_t folders, int64_t lists, double seconds, bool dry_run);
// A dry run's word for what the run would do to a list: "new", "changed",
// "unchanged"; and the report's for a list a run put in place. These are
// values of the JSON report too: they stay in English, and the dry run's
// lines show them in the language of the messages.
std::string ChangeName(ListChange change);
inline constexpr const char* kWritten = "written";
// The line of a dry run about `list`: "new /srv/www/index.html".
std::string DryRunListState(std::string_view change, std::string_view list);
std::string ReportAndListOnStandardOutput();
// "list /srv/www/index.html" or "directory /srv/www": what the engine could
// not reach, by its kind ("list", "directory") and host path.
std::string Subject(std::string_view what, std::string_view name);

// Why a list, directory or file could not be reached: "folder /tmp/zz does
// not exist", "drive O is not mapped (CATALIX_DRIVES)" with the source of the
// drive map; empty where neither is the cause.
std::string UnreachableText(const PosixFileSystem::Unreachable& why,
                            std::string_view drives_source);

// The entries passed over: the reason of one (`error` the report of its
// failure, `page` the job's code page), and the count of those not named.
std::string PassedOverReasonText(PassedOverReason reason, std::string_view error,
                                 std::string_view page);
std::string MorePassedOver(int64_t count);

// The progress line's count: "7 entries".
std::string Entries(int64_t entries);

}  // namespace run_text

}  // namespace catalix
