/*
 * Turns the arguments of catalix-run into one RunOptions, or into nullopt and one error text.
 * ParseRunOptions walks the arguments once, looks each option up in kOptions and hands it with its
 * value to a Parser; whatever is no option goes to TakeOperand. The Parser gathers the results in
 * a single RunOptions, where the options that stand for job settings become a list of setting
 * values in command-line order. Finish must come last, because it makes the checks that need the
 * whole line: the final thread count, and whether there is anything to run.
 */
#include "cli/run_options.h"

#include <algorithm>
#include <charconv>
#include <iterator>

#include "cli/run_messages.h"
#include "cli/translation.h"
#include "generator/file_order.h"

namespace catalix {

namespace {

// An empty argument column makes a row a flag; Take and ParseRunOptions both go by that. Names
// must be unique, because the lookups return the first match. A new option needs an OptionId, a
// row here and a case in both TakesEmpty and Take. The "json" of --report is not marked for
// translation: it is the very word Take compares the value with.
constexpr OptionInfo kOptions[] = {
    {OptionId::kSet, "set", '\0', TrNoop("NAME=VALUE"),
     TrNoop("set the setting NAME (see below) to VALUE")},
    {OptionId::kFile, "file", 'f', TrNoop("TEMPLATE"), TrNoop("a file template (once per level)")},
    {OptionId::kDir, "dir", 'd', TrNoop("TEMPLATE"),
     TrNoop("a directory template (once per level)")},
    {OptionId::kTitle, "title", 't', TrNoop("LINE"), TrNoop("a line of the title")},
    {OptionId::kFooter, "footer", 'F', TrNoop("LINE"), TrNoop("a line of the footer")},
    {OptionId::kInclude, "include", 'i', TrNoop("MASKS"),
     TrNoop("list only files matching MASKS (*.mp3;*.ogg)")},
    {OptionId::kExclude, "exclude", 'x', TrNoop("TEXT"),
     TrNoop("leave out entries whose path holds TEXT")},
    {OptionId::kTree, "tree", 'r', "", TrNoop("list the whole tree below the directory")},
    {OptionId::kEachFolder, "each-folder", 'e', TrNoop("NAME"),
     TrNoop("write a list named NAME in every folder")},
    {OptionId::kOrder, "order", 'O', TrNoop("ORDER"),
     TrNoop("sort by name|natural|track|taken|modified|size")},
    {OptionId::kReverse, "reverse", 'R', "", TrNoop("sort the other way round")},
    {OptionId::kProject, "project", 'p', TrNoop("FILE"),
     TrNoop("the project file, whatever its name")},
    {OptionId::kSource, "source", 's', TrNoop("DIR"), TrNoop("list DIR (as the operand DIR does)")},
    {OptionId::kOutput, "output", 'o', TrNoop("FILE"),
     TrNoop("write the list to FILE (-: standard output)")},
    {OptionId::kSave, "save", '\0', TrNoop("FILE"),
     TrNoop("save the effective job as a project file")},
    {OptionId::kDrives, "drives", '\0', TrNoop("MAP"),
     TrNoop("map drive letters onto folders (M=/media/m;T=/tmp)")},
    {OptionId::kCodepage, "codepage", '\0', TrNoop("NAME"),
     TrNoop("the code page of the lists (UTF-8, CP1251)")},
    {OptionId::kJobs, "jobs", 'j', TrNoop("N"),
     TrNoop("read the tree on N threads (1: one by one)")},
    {OptionId::kDryRun, "dry-run", 'n', "", TrNoop("write nothing; say which lists would change")},
    {OptionId::kReport, "report", '\0', "json",
     TrNoop("report the run in JSON on standard output")},
    {OptionId::kJson, "json", '\0', "", TrNoop("--report json")},
    {OptionId::kReportFile, "report-file", '\0', TrNoop("FILE"),
     TrNoop("write the report to FILE instead")},
    {OptionId::kNoRun, "no-run", '\0', "", TrNoop("load (and save) only")},
    {OptionId::kQuiet, "quiet", 'q', "", TrNoop("print nothing but failures")},
    {OptionId::kVersion, "version", '\0', "", TrNoop("show the version")},
    {OptionId::kHelp, "help", 'h', "", TrNoop("show this text")},
};

// Compares the whole name, case included, so a shortened "--out" finds nothing. The result points
// into the constant table and stays valid for the whole run.
const OptionInfo* FindLong(std::string_view name) {
  for (const OptionInfo& o : kOptions)
    if (o.name == name) return &o;
  return nullptr;
}

// '\0' marks the rows without a short name and is no letter to look up: it would match --set, the
// first such row.
const OptionInfo* FindShort(char name) {
  for (const OptionInfo& o : kOptions)
    if (o.short_name == name) return &o;
  return nullptr;
}

// Whether the option's value may be empty: a setting's may (an empty list).
bool TakesEmpty(OptionId id) {
  // There is no default, so a compiler that checks enum switches can point out an OptionId without
  // a case. Flags are listed for that reason alone; Take tests for an argument before it asks
  // here.
  switch (id) {
    case OptionId::kSet:
    case OptionId::kFile:
    case OptionId::kDir:
    case OptionId::kTitle:
    case OptionId::kFooter:
    case OptionId::kInclude:
    case OptionId::kExclude:
    case OptionId::kEachFolder: return true;
    // The order is a setting too, but it must be one of a fixed set of names, so "--order=" is
    // answered with "needs a value".
    case OptionId::kOrder:
    case OptionId::kReverse:
    case OptionId::kTree:
    case OptionId::kProject:
    case OptionId::kSource:
    case OptionId::kOutput:
    case OptionId::kSave:
    case OptionId::kDrives:
    case OptionId::kCodepage:
    case OptionId::kJobs:
    case OptionId::kDryRun:
    case OptionId::kReport:
    case OptionId::kJson:
    case OptionId::kReportFile:
    case OptionId::kNoRun:
    case OptionId::kQuiet:
    case OptionId::kVersion:
    case OptionId::kHelp: return false;
  }
  return false;
}

// Ignores the case of ASCII letters only, whatever the locale: "JOB.CXL" has the tail ".CXL",
// which becomes ".cxl". A bare ".cxl" counts as well, being just four characters long.
bool EndsWithCxl(std::string_view operand) {
  if (operand.size() < 4) return false;
  std::string tail(operand.substr(operand.size() - 4));
  for (char& c : tail) c = static_cast<char>(c >= 'A' && c <= 'Z' ? c + 32 : c);
  return tail == ".cxl";
}

// Builds RunOptions from the options and operands handed to it one by one.
class Parser {
 public:
  // Takes the option `o` with `value` (empty for a flag). False with
  // `error` set when the value is not one.
  bool Take(const OptionInfo& o, const std::string& value, std::string& error);
  bool TakeOperand(const std::string& operand, std::string& error);
  std::optional<RunOptions> Finish(std::string& error);

 private:
  bool Set(const std::string& assignment, std::string& error);
  void Add(Setting s, const std::string& value) { options_.settings.push_back({s, value}); }

  RunOptions options_;
  // The text of the last --jobs, not checked before Finish: "--jobs x -j 3" is accepted and gives
  // 3.
  std::optional<std::string> jobs_;
  // Set by an operand, not by --source. So "--source /a /b" is accepted and lists /b, while "/a
  // /b" is refused.
  bool dir_operand_ = false;
};

bool Parser::Take(const OptionInfo& o, const std::string& value, std::string& error) {
  // Messages use the long name even if the short one was typed: "-j 0" is answered with a
  // complaint about --jobs.
  const std::string option = "--" + std::string(o.name);
  // Stops "--output=" from storing an empty path. An empty --set gets past this test, and Set then
  // refuses it with its own message about NAME=VALUE.
  if (!o.argument.empty() && value.empty() && !TakesEmpty(o.id)) {
    error = run_text::NeedsValue(option);
    return false;
  }
  switch (o.id) {
    case OptionId::kSet: return Set(value, error);
    case OptionId::kFile: Add(Setting::filebox1, value); break;
    case OptionId::kDir: Add(Setting::dirbox1, value); break;
    case OptionId::kTitle: Add(Setting::titlememo, value); break;
    case OptionId::kFooter: Add(Setting::footermemo, value); break;
    case OptionId::kInclude: Add(Setting::mask1box, value); break;
    case OptionId::kExclude: Add(Setting::excl1box, value); break;
    case OptionId::kTree: Add(Setting::subdir, "1"); break;
    case OptionId::kEachFolder:
      // Turns on subdir just as --tree does, so -r need not be given too; giving both merely adds
      // a second subdir=1.
      Add(Setting::subdir, "1");
      Add(Setting::list4dir1, "1");
      Add(Setting::basename, value);
      break;
    case OptionId::kOrder:
      if (std::find(std::begin(kFileOrderNames), std::end(kFileOrderNames), value) ==
          std::end(kFileOrderNames)) {
        error = run_text::NoOrderNamed(option, value);
        return false;
      }
      Add(Setting::order, value);
      break;
    case OptionId::kReverse: Add(Setting::orderdesc, "1"); break;
    case OptionId::kProject:
      // TakeOperand fills the same field, so "-p a b.cxl" is refused like two .cxl operands. Other
      // paths, such as --output, may be repeated, and the last one stays.
      if (options_.project) {
        error = run_text::TwoProjects();
        return false;
      }
      options_.project = value;
      break;
    case OptionId::kSource: options_.source = value; break;
    case OptionId::kOutput: options_.output = value; break;
    case OptionId::kSave: options_.save = value; break;
    case OptionId::kDrives: options_.drives = value; break;
    case OptionId::kCodepage: options_.codepage = value; break;
    case OptionId::kJobs: jobs_ = value; break;
    case OptionId::kDryRun: options_.dry_run = true; break;
    case OptionId::kReport:
      if (value != "json") {
        error = run_text::ReportFormats(option);
        return false;
      }
      options_.report = ReportFormat::kJson;
      break;
    case OptionId::kJson: options_.report = ReportFormat::kJson; break;
    case OptionId::kReportFile:
      // Naming a file is enough to ask for the report. Together with "--report json" the order of
      // the two does not matter, as neither undoes the other.
      options_.report_file = value;
      options_.report = ReportFormat::kJson;
      break;
    case OptionId::kNoRun: options_.no_run = true; break;
    case OptionId::kQuiet: options_.quiet = true; break;
    case OptionId::kVersion: options_.version = true; break;
    case OptionId::kHelp: options_.help = true; break;
  }
  return true;
}

bool Parser::Set(const std::string& assignment, std::string& error) {
  // Splits at the first "=", so "ind_text=a=b" sets ind_text to "a=b". The name may not be empty,
  // but the value may: "mask1box=" passes.
  const size_t eq = assignment.find('=');
  if (eq == std::string::npos || eq == 0) {
    error = run_text::SetNeedsNameAndValue();
    return false;
  }
  const std::string name = assignment.substr(0, eq);
  const std::optional<Setting> setting = SettingNamed(name);
  if (!setting) {
    error = run_text::NoSettingNamed(name);
    return false;
  }
  const std::string value = assignment.substr(eq + 1);
  // Only a switch has its value checked here; values of other kinds go on as typed.
  if (KindOf(*setting) == SettingKind::kSwitch && value != "1" && value != "0") {
    error = run_text::SwitchTakesOneOrZero(name);
    return false;
  }
  Add(*setting, value);
  return true;
}

bool Parser::TakeOperand(const std::string& operand, std::string& error) {
  if (EndsWithCxl(operand)) {
    if (options_.project) {
      error = run_text::TwoProjects();
      return false;
    }
    options_.project = operand;
    return true;
  }
  if (dir_operand_) {
    error = run_text::TwoDirectories();
    return false;
  }
  dir_operand_ = true;
  options_.source = operand;
  return true;
}

std::optional<RunOptions> Parser::Finish(std::string& error) {
  // Comes before the return for --help and --version, so a bad thread count is an error even
  // beside them.
  if (jobs_) {
    int value = 0;
    const char* end = jobs_->data() + jobs_->size();
    const auto [ptr, ec] = std::from_chars(jobs_->data(), end, value);
    // ec catches text that starts with no number and numbers too large for int; ptr != end catches
    // a rest, as in "3x". The range test then refuses 0, negative numbers and 257.
    if (ec != std::errc() || ptr != end || value < 1 || value > kMaxJobs) {
      error = run_text::JobsRange(kMaxJobs);
      return std::nullopt;
    }
    options_.jobs = value;
  }
  if (options_.help || options_.version) return options_;
  // Only a project, a setting, a source or a save path counts as something to do. "--quiet" alone
  // is refused, while "--tree" alone passes, because it adds a setting.
  if (!options_.project && options_.settings.empty() && !options_.source && !options_.save) {
    error = run_text::NothingToRun();
    return std::nullopt;
  }
  return options_;
}

}  // namespace

std::span<const OptionInfo> Options() { return kOptions; }

std::optional<RunOptions> ParseRunOptions(const std::vector<std::string>& args,
                                          std::string& error) {
  Parser parser;
  bool options_end = false;
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    // A lone "-" is an operand, not an option. After "--" every argument is an operand, so a
    // directory named "-dir" can be given.
    const bool is_option = !options_end && arg.size() > 1 && arg[0] == '-';
    if (!is_option) {
      if (!parser.TakeOperand(arg, error)) return std::nullopt;
      continue;
    }
    if (arg == "--") {
      options_end = true;
      continue;
    }
    // The value of an option that takes one: after "=", the rest of a short
    // group, or the next argument.
    auto value_of = [&](const OptionInfo& o, std::optional<std::string> attached) {
      // An attached value counts even when empty, so "--output=" does not swallow the next
      // argument; Take decides whether empty is allowed.
      if (attached) return attached;
      // Moves the loop's own index, or the value would be read again as an operand. The next
      // argument is taken whatever it looks like: "--title --quiet" makes "--quiet" a title line.
      if (i + 1 < args.size()) return std::optional<std::string>(args[++i]);
      error = run_text::NeedsValue("--" + std::string(o.name));
      return std::optional<std::string>();
    };
    if (arg[1] == '-') {
      const size_t eq = arg.find('=');
      // The argument begins with "--", so eq is at least 2 when found. Without "=", eq is npos and
      // the huge count is cut to the end of the text.
      const OptionInfo* o = FindLong(std::string_view(arg).substr(2, eq - 2));
      if (!o) {
        error = run_text::UnknownOption(arg.substr(0, eq));
        return std::nullopt;
      }
      std::optional<std::string> attached;
      if (eq != std::string::npos) attached = arg.substr(eq + 1);
      if (o->argument.empty()) {
        // Tests whether "=" was there, not whether text follows it, so "--quiet=" is refused too.
        if (attached) {
          error = run_text::TakesNoValue(arg.substr(0, eq));
          return std::nullopt;
        }
        if (!parser.Take(*o, "", error)) return std::nullopt;
        continue;
      }
      const std::optional<std::string> value = value_of(*o, attached);
      if (!value || !parser.Take(*o, *value, error)) return std::nullopt;
      continue;
    }
    // A group of short options: flags, then at most one that takes a value.
    for (size_t k = 1; k < arg.size(); ++k) {
      const OptionInfo* o = FindShort(arg[k]);
      if (!o) {
        error = run_text::UnknownOption(std::string("-") + arg[k]);
        return std::nullopt;
      }
      if (o->argument.empty()) {
        if (!parser.Take(*o, "", error)) return std::nullopt;
        continue;
      }
      std::optional<std::string> attached;
      // In "-qj3" the letter j stands at k = 2, and the attached value is "3". No "=" is skipped
      // here: "-j=3" hands over "=3", which Finish refuses.
      if (k + 1 < arg.size()) attached = arg.substr(k + 1);
      const std::optional<std::string> value = value_of(*o, attached);
      if (!value || !parser.Take(*o, *value, error)) return std::nullopt;
      // The rest of the group was the value. Going on would read it as more options, such as the 3
      // of "-j3".
      break;
    }
  }
  return parser.Finish(error);
}

}  // namespace catalix
