/*
 * Builds the texts catalix-run shows, from the help page to the closing line of a run, and returns
 * them as strings without printing. A message is looked up by its English text with Tr, or
 * TrPlural where a count decides the form, and Fill then puts the values in for %1, %2 and so on.
 * Help is assembled from the option and setting tables, so their entries appear there by
 * themselves. Functions that switch over an enum end in an empty string for a value that is no
 * enumerator.
 */
#include "cli/run_messages.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "cli/run_options.h"
#include "cli/translation.h"
#include "generator/file_order.h"
#include "project/setting.h"

namespace catalix::run_text {

namespace {

// Held in English and translated when Help runs, through Tr(kHelpBefore). The text is the lookup
// key, so a changed wording needs its translation changed as well.
constexpr const char* kHelpBefore = TrNoop(
    "Makes text lists of a directory tree from templates: runs a Catalix project\n"
    "(.cxl), a job given by options, or a project with options on top of it.\n"
    "\n");

// The paragraph on list settings describes what ApplySettingValues does: the first value replaces
// the list, newlines separate entries, an empty value leaves it empty. A change there has to be
// made here too.
constexpr const char* kHelpAfter = TrNoop(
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
    "Messages are in the language of the locale (LANGUAGE, LC_ALL, LC_MESSAGES,\n"
    "LANG): Russian for a Russian one, English for any other.\n"
    "\n"
    "Exit codes: 0 done, 1 loading or the run failed, 2 the start checks failed,\n"
    "64 bad arguments, 130 and 143 stopped by Ctrl-C and SIGTERM.\n");

std::string KindName(SettingKind kind) {
  switch (kind) {
    case SettingKind::kSwitch: return Tr("switch, 1 or 0");
    case SettingKind::kText: return Tr("text");
    case SettingKind::kList: return Tr("list");
  }
  return "";
}

// The characters of the UTF-8 `text`, as a terminal's columns.
size_t Width(std::string_view text) {
  // Bytes of the form 10xxxxxx continue a UTF-8 character and are not counted, so the two bytes D0
  // AF of one Cyrillic letter add 1.
  size_t n = 0;
  for (const char c : text) n += (static_cast<unsigned char>(c) & 0xC0) != 0x80;
  return n;
}

}  // namespace

std::string Usage() { return Tr("usage: catalix-run [OPTION...] [PROJECT.cxl] [DIR]"); }

// The option column comes first, then the setting names grouped by kind, then the closing text.
// Placeholders and help texts go through Tr one by one, so their lengths vary with the language
// and the padding is worked out for each row.
std::string Help() {
  std::string text = Usage() + "\n\n" + Tr(kHelpBefore);
  for (const OptionInfo& o : Options()) {
    std::string left = "  ";
    // The four blanks are as wide as "-f, ", which keeps the long names in one column.
    left += o.short_name ? std::string("-") + o.short_name + ", " : std::string("    ");
    left += "--" + std::string(o.name);
    if (!o.argument.empty()) left += " " + Tr(o.argument);
    // resize counts bytes while the column is counted in characters, so the surplus of bytes over
    // characters is added back. A text of 20 characters in 24 bytes is resized to 28 + 24 - 20 =
    // 32 bytes, which shows as 28 columns. One 30 characters wide goes to 32 columns, so at least
    // two blanks stand before the help text.
    left.resize(std::max<size_t>(Width(left) + 2, 28) + left.size() - Width(left), ' ');
    text += left + Tr(o.help) + "\n";
  }
  text += "\n" + Tr("Settings of --set, by the names of the window's controls:") + "\n";
  // The setting table is walked once for each kind, which groups the names while keeping the
  // table's order inside a group.
  for (const SettingKind kind : {SettingKind::kSwitch, SettingKind::kText, SettingKind::kList}) {
    std::string line = "  " + KindName(kind) + ":";
    for (const Setting s : AllSettings()) {
      if (KindOf(s) != kind) continue;
      // The 1 is the blank before the name. At 70 bytes a name of 7 still fits, making 78, and a
      // name of 8 starts a new line; the three blanks there and the one before the name indent it
      // by four.
      if (line.size() + 1 + NameOf(s).size() > 78) {
        text += line + "\n";
        line = "   ";
      }
      line += " " + std::string(NameOf(s));
    }
    // The last line of a kind is still pending when the loop ends and has to be added here.
    text += line + "\n";
  }
  return text + Tr(kHelpAfter);
}

std::string Version(std::string_view version) { return "catalix-run " + std::string(version); }

std::string UnknownOption(std::string_view option) {
  // Translation comes before filling: with the option already inside, the text would no longer
  // match its lookup key. The other messages keep the same order.
  return Fill(Tr("unknown option %1"), {option});
}
std::string NeedsValue(std::string_view option) { return Fill(Tr("%1 needs a value"), {option}); }
std::string TakesNoValue(std::string_view option) {
  return Fill(Tr("%1 takes no value"), {option});
}
std::string JobsRange(int most) {
  return Fill(Tr("--jobs needs a number from 1 to %1"), {std::to_string(most)});
}
std::string ReportFormats(std::string_view option) { return Fill(Tr("%1 takes json"), {option}); }
std::string SetNeedsNameAndValue() { return Tr("--set needs NAME=VALUE"); }
std::string NoSettingNamed(std::string_view name) {
  return Fill(Tr("--set: no setting is named %1 (see --help)"), {name});
}
std::string SwitchTakesOneOrZero(std::string_view name) {
  return Fill(Tr("--set %1 takes 1 or 0"), {name});
}
std::string NoOrderNamed(std::string_view option, std::string_view value) {
  std::string names;
  // The names come from the table of file orders, so the message lists a new order without a
  // change here. The separator goes before each name but the first.
  for (const std::string_view name : kFileOrderNames)
    names.append(names.empty() ? "" : ", ").append(name);
  return Fill(Tr("%1: no order is named %2 (%3)"), {option, value, names});
}
std::string TwoProjects() { return Tr("more than one project file given"); }
std::string TwoDirectories() { return Tr("more than one directory given"); }
std::string NothingToRun() { return Tr("no project file, directory or setting given"); }

std::string OnNoDrive(std::string_view option, std::string_view path, std::string_view drives) {
  return Fill(Tr("%1: %2 lies on no drive of %3"), {option, path, drives});
}
// ApplySettingValues passes "--set NAME" as `what` and the value as it was given, still in UTF-8,
// as `text`.
std::string NotInCodePage(std::string_view what, std::string_view text, std::string_view page) {
  return Fill(Tr("%1: %2 cannot be written in the code page %3"), {what, text, page});
}
std::string PerFolderToStandardOutput() {
  return Tr("--output -: a job with a list in every folder writes no list to standard output");
}

// What a start check found, in the words of the window's start checks, with
// the option that gives what is missing.
std::string StartProblemText(StartProblem problem) {
  // The option names are added outside Tr, so they read the same in any language. kBadBasename
  // names no option, since there the value is given but not usable.
  switch (problem) {
    case StartProblem::kNoSource: return Tr("no folder holding the files is given") + " (--source)";
    case StartProblem::kNoTarget: return Tr("no name of the list file is given") + " (--output)";
    case StartProblem::kNoBasename:
      return Tr("no file name of the lists in every folder is given") + " (--each-folder)";
    case StartProblem::kBadBasename:
      return Tr("the file name of the lists in every folder must not hold \\ or /");
    case StartProblem::kNoTemplate: return Tr("no template for files is made") + " (--file)";
  }
  return "";
}

std::string StandardOutput() { return Tr("standard output"); }
std::string Cancelled(bool by_sigterm) {
  return by_sigterm ? Tr("run cancelled by SIGTERM") : Tr("run cancelled by Ctrl-C");
}
std::string ListLeftAsItWas(std::string_view list) {
  return Fill(Tr("list %1 is left as it was"), {list});
}
std::string StandardOutputIncomplete() { return Tr("the list on standard output is incomplete"); }
std::string ListLeftOut(std::string_view list, std::string_view reason) {
  return Fill(Tr("list left out: %1: %2"), {list, reason});
}
std::string InexactNames(int64_t count, std::string_view page) {
  // The count is used twice: as a number it picks the plural form, and as text it fills %1.
  return Fill(
      TrPlural("%1 name written inexactly: the code page %2 cannot hold every character",
               "%1 names written inexactly: the code page %2 cannot hold every character", count),
      {std::to_string(count), page});
}

// The three counts are translated and filled on their own first, because each needs its own plural
// form, and then placed in the sentence. With 3 files, 1 folder, 1 list and 12.5 seconds the
// English text is "3 files in 1 folder, 1 list, 12.50 s".
std::string Done(int64_t files, int64_t folders, int64_t lists, double seconds, bool dry_run) {
  // The seconds' whole and hundredths apart, so that the language puts its
  // own decimal sign between them.
  char time[32];
  std::snprintf(time, sizeof time, "%.2f", seconds);
  // "%.2f" ends in a one-byte decimal sign and two digits, so cutting three bytes off the end
  // leaves the whole seconds whichever sign the C locale writes: "12.50" gives "12" and "50". Both
  // views point into `time` and must not outlive it.
  const std::string_view whole(time, std::strlen(time) - 3);
  const std::string_view hundredths(time + whole.size() + 1);
  const std::string counts = Fill(
      Tr("%1 in %2, %3, %4.%5 s"),
      {Fill(TrPlural("%1 file", "%1 files", files), {std::to_string(files)}),
       Fill(TrPlural("%1 folder", "%1 folders", folders), {std::to_string(folders)}),
       Fill(TrPlural("%1 list", "%1 lists", lists), {std::to_string(lists)}), whole, hundredths});
  return dry_run ? counts + Tr(", nothing written") : counts;
}

// The words come back in English, as fixed identifiers; DryRunListState is what translates such a
// word for display.
std::string ChangeName(ListChange change) {
  switch (change) {
    case ListChange::kNew: return TrNoop("new");
    case ListChange::kChanged: return TrNoop("changed");
    case ListChange::kUnchanged: return TrNoop("unchanged");
  }
  return "";
}

// `change` is expected in the English form ChangeName returns, because it serves as the lookup key
// for Tr.
std::string DryRunListState(std::string_view change, std::string_view list) {
  return Fill(Tr("%1 %2"), {Tr(change), list});
}

std::string ReportAndListOnStandardOutput() {
  return Tr("the report and the list cannot both go to standard output: name a --report-file");
}

std::string Subject(std::string_view what, std::string_view name) {
  // "list" and "directory" are the words FailureNamingFileSystem notes for a failed call. Another
  // word is shown as it is, untranslated.
  const std::string word = what == "list"        ? Tr("list")
                           : what == "directory" ? Tr("directory")
                                                 : std::string(what);
  return word + " " + std::string(name);
}

std::string UnreachableText(const PosixFileSystem::Unreachable& why,
                            std::string_view drives_source) {
  switch (why.cause) {
    // An empty result means that neither a missing drive nor a missing folder explains the
    // failure, so there is nothing to add to a message.
    case PosixFileSystem::Unreachable::Cause::kNeither: return {};
    case PosixFileSystem::Unreachable::Cause::kNoDrive:
      return Fill(Tr("drive %1 is not mapped (%2)"), {why.subject, drives_source});
    case PosixFileSystem::Unreachable::Cause::kNoFolder:
      return Fill(Tr("folder %1 does not exist"), {why.subject});
  }
  return {};
}

// PrintPassedOver hands over both texts for each entry, but `error` is used only for the two
// unreadable reasons and `page` only for kInexactName.
std::string PassedOverReasonText(PassedOverReason reason, std::string_view error,
                                 std::string_view page) {
  switch (reason) {
    case PassedOverReason::kUnreadableFolder:
      return Tr("folder passed over, it cannot be read: ") + std::string(error);
    case PassedOverReason::kFolderLink: return Tr("a link to a folder, not walked");
    case PassedOverReason::kUnreadableFile:
      return Tr("file passed over, it cannot be read: ") + std::string(error);
    case PassedOverReason::kRefusedLink: return Tr("a link to another user's file, not followed");
    case PassedOverReason::kInexactName:
      return Fill(Tr("written with ? for what the code page %1 cannot hold"), {page});
  }
  return {};
}

std::string MorePassedOver(int64_t count) {
  // Both English forms are the same, yet the count still matters for a language such as Russian,
  // where the words change with the number.
  return Fill(TrPlural("%1 more passed over or written inexactly",
                       "%1 more passed over or written inexactly", count),
              {std::to_string(count)});
}

// ProgressLine puts this at the start of its line, and its test expects exactly "7 entries" for 7.
std::string Entries(int64_t entries) {
  return Fill(TrPlural("%1 entries", "%1 entries", entries), {std::to_string(entries)});
}

}  // namespace catalix::run_text
