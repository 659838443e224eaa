#include "cli/run_messages.h"

#include <algorithm>
#include <cstdio>

#include "cli/run_options.h"
#include "generator/file_order.h"
#include "project/setting.h"

namespace catalix::run_text {

namespace {

constexpr const char* kHelpBefore =
    "Makes text lists of a directory tree from templates: runs a Catalix project\n"
    "(.cxl), a job given by options, or a project with options on top of it.\n"
    "\n";

constexpr const char* kHelpAfter =
    "\n"
    "An operand ending in .cxl is the project, any other the directory to list.\n"
    "Without a project the job starts from the settings of a fresh window, and\n"
    "its list goes to standard output unless --output (or --set singlename)\n"
    "names a file. Options win over the project. A value of a list setting adds\n"
    "an entry (the first one on the command line replaces the project's list),\n"
    "and a newline in it separates entries; an empty value leaves the list\n"
    "empty. Switches take 1 or 0; turning on a button of a group turns its other\n"
    "buttons off.\n"
    "\n"
    "The project file, --save and --report-file are files of this machine, read\n"
    "and written by their paths. The paths inside the job (source, lists) are\n"
    "drive paths: their letters map onto host directories through --drives or\n"
    "CATALIX_DRIVES (Z=/ by default). The job's code page is the locale's\n"
    "character set (UTF-8 in the C locale) unless --codepage or CATALIX_CODEPAGE\n"
    "names another. Without either, a project holding non-ASCII runs in the code\n"
    "page its bytes show: UTF-8 when they are valid UTF-8, else WINDOWS-1251;\n"
    "with either, its texts are converted into the code page named. --save\n"
    "writes the job's code page.\n"
    "\n"
    "Exit codes: 0 done, 1 loading or the run failed, 2 the start checks failed,\n"
    "64 bad arguments, 130 and 143 stopped by Ctrl-C and SIGTERM.\n";

const char* KindName(SettingKind kind) {
  switch (kind) {
    case SettingKind::kSwitch: return "switch, 1 or 0";
    case SettingKind::kText: return "text";
    case SettingKind::kList: return "list";
  }
  return "";
}

}  // namespace

std::string Usage() { return "usage: catalix-run [OPTION...] [PROJECT.cxl] [DIR]"; }

std::string Help() {
  std::string text = Usage() + "\n\n" + kHelpBefore;
  for (const OptionInfo& o : Options()) {
    std::string left = "  ";
    left += o.short_name ? std::string("-") + o.short_name + ", " : std::string("    ");
    left += "--" + std::string(o.name);
    if (!o.argument.empty()) left += " " + std::string(o.argument);
    left.resize(std::max<size_t>(left.size() + 2, 28), ' ');
    text += left + std::string(o.help) + "\n";
  }
  text += "\nSettings of --set, by the names of the window's controls:\n";
  for (const SettingKind kind : {SettingKind::kSwitch, SettingKind::kText, SettingKind::kList}) {
    std::string line = "  " + std::string(KindName(kind)) + ":";
    for (const Setting s : AllSettings()) {
      if (KindOf(s) != kind) continue;
      if (line.size() + 1 + NameOf(s).size() > 78) {
        text += line + "\n";
        line = "   ";
      }
      line += " " + std::string(NameOf(s));
    }
    text += line + "\n";
  }
  return text + kHelpAfter;
}

std::string Version(std::string_view version) { return "catalix-run " + std::string(version); }

std::string UnknownOption(std::string_view option) {
  return "unknown option " + std::string(option);
}
std::string NeedsValue(std::string_view option) { return std::string(option) + " needs a value"; }
std::string TakesNoValue(std::string_view option) {
  return std::string(option) + " takes no value";
}
std::string JobsRange(int most) {
  return "--jobs needs a number from 1 to " + std::to_string(most);
}
std::string ReportFormats(std::string_view option) { return std::string(option) + " takes json"; }
std::string SetNeedsNameAndValue() { return "--set needs NAME=VALUE"; }
std::string NoSettingNamed(std::string_view name) {
  return "--set: no setting is named " + std::string(name) + " (see --help)";
}
std::string SwitchTakesOneOrZero(std::string_view name) {
  return "--set " + std::string(name) + " takes 1 or 0";
}
std::string NoOrderNamed(std::string_view option, std::string_view value) {
  std::string names;
  for (const std::string_view name : kFileOrderNames)
    names.append(names.empty() ? "" : ", ").append(name);
  return std::string(option) + ": no order is named " + std::string(value) + " (" + names + ")";
}
std::string TwoProjects() { return "more than one project file given"; }
std::string TwoDirectories() { return "more than one directory given"; }
std::string NothingToRun() { return "no project file, directory or setting given"; }

std::string OnNoDrive(std::string_view option, std::string_view path, std::string_view drives) {
  return std::string(option) + ": " + std::string(path) + " lies on no drive of " +
         std::string(drives);
}
std::string NotInCodePage(std::string_view what, std::string_view text, std::string_view page) {
  return std::string(what) + ": " + std::string(text) + " cannot be written in the code page " +
         std::string(page);
}
std::string PerFolderToStandardOutput() {
  return "--output -: a job with a list in every folder writes no list to standard output";
}

// What a start check found, in the words of the window's English interface.
std::string StartProblemText(StartProblem problem) {
  switch (problem) {
    case StartProblem::kNoSource: return "no folder holding the files is given (--source)";
    case StartProblem::kNoTarget: return "no name of the list file is given (--output)";
    case StartProblem::kNoBasename:
      return "no file name of the lists in every folder is given (--each-folder)";
    case StartProblem::kBadBasename:
      return "the file name of the lists in every folder must not hold \\ or /";
    case StartProblem::kNoTemplate: return "no template for files is made (--file)";
  }
  return "";
}

std::string StandardOutput() { return "standard output"; }
std::string Cancelled(bool by_sigterm) {
  return by_sigterm ? "run cancelled by SIGTERM" : "run cancelled by Ctrl-C";
}
std::string ListLeftAsItWas(std::string_view list) {
  return "list " + std::string(list) + " is left as it was";
}
std::string StandardOutputIncomplete() { return "the list on standard output is incomplete"; }
std::string ListLeftOut(std::string_view list, std::string_view reason) {
  return "list left out: " + std::string(list) + ": " + std::string(reason);
}
std::string InexactNames(int64_t count, std::string_view page) {
  return std::to_string(count) + (count == 1 ? " name" : " names") +
         " written inexactly: the code page " + std::string(page) + " cannot hold every character";
}

namespace {
std::string Counted(int64_t n, const char* one, const char* many) {
  return std::to_string(n) + " " + (n == 1 ? one : many);
}
}  // namespace

std::string Done(int64_t files, int64_t folders, int64_t lists, double seconds, bool dry_run) {
  char time[32];
  std::snprintf(time, sizeof time, "%.2f s", seconds);
  return Counted(files, "file", "files") + " in " + Counted(folders, "folder", "folders") + ", " +
         Counted(lists, "list", "lists") + ", " + time + (dry_run ? ", nothing written" : "");
}

std::string ChangeName(ListChange change) {
  switch (change) {
    case ListChange::kNew: return "new";
    case ListChange::kChanged: return "changed";
    case ListChange::kUnchanged: return "unchanged";
  }
  return "";
}

std::string DryRunListState(std::string_view change, std::string_view list) {
  return std::string(change) + " " + std::string(list);
}

std::string ReportAndListOnStandardOutput() {
  return "the report and the list cannot both go to standard output: name a --report-file";
}

}  // namespace catalix::run_text
