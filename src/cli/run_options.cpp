/*
 * Turns the argument list into RunOptions in one pass, then checks what can be judged only at the
 * end. The pass sorts each argument into operand, option with a value, or flag, and the first
 * error stops it. The text of --jobs is held back and converted after the pass, so only its last
 * value has to be a valid number. The count of operands is checked last.
 */
#include "cli/run_options.h"

#include <charconv>

namespace catalix {

std::optional<RunOptions> ParseRunOptions(const std::vector<std::string>& args,
                                          std::string& error) {
  RunOptions options;
  std::optional<std::string> jobs;
  std::vector<std::string> operands;
  bool options_end = false;
  for (size_t i = 0; i < args.size(); ++i) {
    // "-j N" and "-jN" are "--jobs N".
    const std::string arg = !options_end && args[i].rfind("-j", 0) == 0
                                ? (args[i].size() == 2 ? "--jobs" : "--jobs=" + args[i].substr(2))
                                : args[i];
    // A lone "-" and an empty argument count as operands, as does everything after "--".
    if (options_end || arg.size() < 2 || arg.compare(0, 2, "--") != 0) {
      if (!options_end && arg.size() > 1 && arg[0] == '-') {
        error = "unknown option " + arg;
        return std::nullopt;
      }
      operands.push_back(arg);
      continue;
    }
    if (arg == "--") {
      options_end = true;
      continue;
    }
    const size_t eq = arg.find('=');
    const std::string name = arg.substr(0, eq);
    std::optional<std::string>* target = name == "--source"     ? &options.source
                                         : name == "--output"   ? &options.output
                                         : name == "--save"     ? &options.save
                                         : name == "--drives"   ? &options.drives
                                         : name == "--codepage" ? &options.codepage
                                         : name == "--jobs"     ? &jobs
                                                                : nullptr;
    if (target) {
      // The next argument is taken as the value whatever it looks like: "--source --quiet" sets
      // source to "--quiet" and leaves quiet off.
      if (eq != std::string::npos) {
        *target = arg.substr(eq + 1);
      } else if (i + 1 < args.size()) {
        *target = args[++i];
      } else {
        error = name + " needs a value";
        return std::nullopt;
      }
      if ((*target)->empty()) {
        error = name + " needs a value";
        return std::nullopt;
      }
      continue;
    }
    // Flags are matched against the whole argument, so "--quiet=1" is unknown.
    bool* flag = arg == "--no-run"    ? &options.no_run
                 : arg == "--quiet"   ? &options.quiet
                 : arg == "--help"    ? &options.help
                 : arg == "--version" ? &options.version
                                      : nullptr;
    if (!flag) {
      error = "unknown option " + arg;
      return std::nullopt;
    }
    *flag = true;
  }
  if (jobs) {
    int value = 0;
    const char* end = jobs->data() + jobs->size();
    const auto [ptr, ec] = std::from_chars(jobs->data(), end, value);
    // from_chars stops at the first character that is no digit: "3x" gives 3 with `ptr` short of
    // `end`, and is refused. A number too large for int sets `ec`.
    if (ec != std::errc() || ptr != end || value < 1 || value > kMaxJobs) {
      error = "--jobs needs a number from 1 to " + std::to_string(kMaxJobs);
      return std::nullopt;
    }
    options.jobs = value;
  }
  // Returning before the operand check lets --help stand without a project, though a bad --jobs
  // has already failed.
  if (options.help || options.version) return options;
  if (operands.size() != 1) {
    error = operands.empty() ? "no project file given" : "more than one project file given";
    return std::nullopt;
  }
  options.project = operands.front();
  return options;
}

}  // namespace catalix
