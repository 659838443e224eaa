// The command line of catalix-run:
//   catalix-run [--source DIR] [--output FILE] [--save FILE] [--drives MAP] [--codepage NAME]
//               [--jobs N] [--no-run] [--quiet] PROJECT.cxl
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace catalix {

inline constexpr const char* kUsage =
    "usage: catalix-run [--source DIR] [--output FILE] [--save FILE] [--drives MAP] "
    "[--codepage NAME] [--jobs N] [--no-run] [--quiet] PROJECT.cxl";

// The most threads --jobs takes.
inline constexpr int kMaxJobs = 256;

struct RunOptions {
  std::string project;                  // host path of the project file
  std::optional<std::string> source;    // host directory that becomes `startfrom`
  std::optional<std::string> output;    // host file that becomes `singlename`
  std::optional<std::string> save;      // host file the effective job is saved to
  std::optional<std::string> drives;    // the drive map, in place of CATALIX_DRIVES
  std::optional<std::string> codepage;  // the code page, in place of CATALIX_CODEPAGE
  std::optional<int> jobs;               // reading threads; nullopt: chosen from the machine
  bool no_run = false;
  bool quiet = false;
  bool help = false;
  bool version = false;
};

// Parses the arguments after the program name. Options may stand in any
// order, as "--opt VALUE" or "--opt=VALUE"; a later one overrides an earlier;
// "--" ends the options. With --help or --version nothing else is required. Returns
// nullopt and sets `error` (without the usage line) when the arguments are
// not a valid command line.
std::optional<RunOptions> ParseRunOptions(const std::vector<std::string>& args, std::string& error);

}  // namespace catalix
