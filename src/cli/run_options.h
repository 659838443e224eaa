// The command line of catalix-run:
//   catalix-run [OPTION...] [PROJECT.cxl] [DIR]
// Every option is a row of one table (Options()), which the parser, the help
// text and the shell completions read; settings of the job are given by
// their control names (--set NAME=VALUE) or by the short options that stand
// for the common ones.
#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "project/setting.h"

namespace catalix {

// The most threads --jobs takes.
inline constexpr int kMaxJobs = 256;

// The --output value that names standard output.
inline constexpr std::string_view kStandardOutput = "-";

enum class OptionId {
  // The job's settings.
  kSet,
  kFile,
  kDir,
  kTitle,
  kFooter,
  kInclude,
  kExclude,
  kTree,
  kEachFolder,
  kOrder,
  kReverse,
  // Where the job comes from and goes.
  kProject,
  kSource,
  kOutput,
  kSave,
  kDrives,
  kCodepage,
  // How it runs and reports.
  kJobs,
  kDryRun,
  kReport,
  kJson,
  kReportFile,
  kNoRun,
  kQuiet,
  kVersion,
  kHelp,
};

// One option of the command line.
struct OptionInfo {
  OptionId id;
  std::string_view name;      // the long name without "--"
  char short_name;            // '\0': none
  // The help's English, which the help shows in the language of the
  // messages (cli/translation.h); the completions take it as it is.
  std::string_view argument;  // the value's placeholder; empty for a flag
  std::string_view help;      // one line of the help text
};

// Every option, in the order the help text shows them.
std::span<const OptionInfo> Options();

// The report --report (or --json) asks for.
enum class ReportFormat { kJson };

// One setting given on the command line: `value` as typed (UTF-8). For a
// list each value is split at newlines into entries.
struct SettingValue {
  Setting setting;
  std::string value;
};

struct RunOptions {
  std::optional<std::string> project;   // host path of the project file
  std::optional<std::string> source;    // host directory that becomes `startfrom`
  std::optional<std::string> output;    // host file that becomes `singlename`, or "-"
  std::optional<std::string> save;      // host file the effective job is saved to
  std::optional<std::string> drives;    // the drive map, in place of CATALIX_DRIVES
  std::optional<std::string> codepage;  // the code page, in place of CATALIX_CODEPAGE
  std::optional<int> jobs;              // reading threads; nullopt: chosen from the machine
  std::vector<SettingValue> settings;   // in the order given
  std::optional<ReportFormat> report;
  std::optional<std::string> report_file;  // host file of the report; nullopt: standard output
  bool dry_run = false;
  bool no_run = false;
  bool quiet = false;
  bool help = false;
  bool version = false;

  bool ToStandardOutput() const { return output && *output == kStandardOutput; }
  bool ReportToStandardOutput() const { return report && !report_file; }
};

// Parses the arguments after the program name. Options may stand in any
// order, long ones as "--opt VALUE" or "--opt=VALUE", short ones as "-o VALUE"
// or "-oVALUE", flags grouped ("-rq"); a later value of a text overrides an
// earlier one, values of a list add entries; "--" ends the options. An
// operand ending in ".cxl" is the project, any other the directory to list.
// With --help or --version nothing else is required. Returns nullopt and
// sets `error` (without the usage line) when the arguments are not a valid
// command line.
std::optional<RunOptions> ParseRunOptions(const std::vector<std::string>& args, std::string& error);

}  // namespace catalix
