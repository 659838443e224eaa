#include "cli/runner.h"

#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <iostream>
#include <optional>

#include "cli/dry_run_lists.h"
#include "cli/job_options.h"
#include "cli/passed_over_report.h"
#include "cli/progress_line.h"
#include "cli/run_messages.h"
#include "cli/run_options.h"
#include "cli/run_report.h"
#include "cli/standard_output_list.h"
#include "generator/list_run.h"
#include "generator/run_stack.h"
#include "generator/start_checks.h"
#include "platform/errors.h"
#include "platform/host_name.h"
#include "platform/host_path.h"
#include "platform/list_writer.h"
#include "platform/posix_file_system.h"
#include "project/project_reader.h"
#include "project/project_writer.h"
#include "settings/job_settings.h"

namespace catalix {

namespace {

// The signal that asked the run to stop; 0 while none has.
volatile std::sig_atomic_t g_cancel = 0;

extern "C" void OnInterrupt(int signal) { g_cancel = signal; }

// Ctrl-C and SIGTERM cancel the run; a second one ends the process at once.
// Interrupted system calls go on (a blocking open must not fail with EINTR).
void InstallCancelHandlers() {
  struct sigaction action {};
  action.sa_handler = OnInterrupt;
  action.sa_flags = SA_RESETHAND | SA_RESTART;
  sigemptyset(&action.sa_mask);
  sigaction(SIGINT, &action, nullptr);
  sigaction(SIGTERM, &action, nullptr);
}

// One line of standard error, after the program's name.
void Say(const std::string& line) { std::cerr << kPrefix << line << '\n'; }

int UsageFailure(const std::string& line) {
  Say(line);
  Say(run_text::Usage());
  return kExitUsage;
}

// A host path that cannot become a drive path of the job.
class PathError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Where the drive map and the code page of the run come from, for messages.
const char* DrivesSource(const RunOptions& options) {
  return options.drives ? "--drives" : "CATALIX_DRIVES";
}
const char* CodePageSource(const RunOptions& options) {
  return options.codepage ? "--codepage" : "CATALIX_CODEPAGE";
}
// True when the user named the code page rather than leaving it to the
// locale.
bool CodePageChosen(const RunOptions& options) {
  const char* name = std::getenv("CATALIX_CODEPAGE");
  return options.codepage || (name && *name);
}

// The engine name of the host path `host`: made absolute and normal, mapped
// through the drive map (given by `drives_source`), converted into the job
// code page. Throws PathError when no drive covers it or the code page
// cannot hold it.
std::string EngineName(const PosixFileSystem& fs, const char* drives_source,
                       const std::string& option, const std::string& host) {
  DrivePathOfHost drive = HostToDrivePath(fs.drives(), fs.code_page(), host);
  if (drive.problem == DrivePathProblem::kNoDrive)
    throw PathError(run_text::OnNoDrive(option, drive.absolute, drives_source));
  if (drive.problem == DrivePathProblem::kCodePage)
    throw PathError(run_text::NotInCodePage(option, drive.absolute, fs.code_page().name()));
  return std::move(drive.name);
}

// An engine path as the user knows it: its host path, or the drive path
// itself where its drive is not mapped.
std::string HostPath(const PosixFileSystem& fs, const std::string& name) {
  if (std::optional<std::string> host = DriveToHostPath(fs.drives(), fs.code_page(), name))
    return *host;
  return EngineTextToUtf8(fs.code_page(), name);
}

// The error report of `e` with the path it names as a host path.
std::string Report(const PosixFileSystem& fs, const std::exception& e) {
  return ReportWithHostPath(&fs.drives(), fs.code_page(), ReportOf(e));
}

// "SUBJECT: WHY" for a failure about SUBJECT (in UTF-8); the report of `e`
// where `why` is empty.
void SayFailure(const PosixFileSystem& fs, const std::string& subject, const std::string& why,
                const Error& e) {
  Say(subject + ": " +
      (why.empty() ? EngineTextToUtf8(fs.code_page(), ErrorReport(e.what())) : why));
}

// SayFailure for a file of this machine: a file whose folder is missing
// says so.
void SayHostFailure(const PosixFileSystem& fs, const std::string& host, const Error& e) {
  SayFailure(fs, host,
             run_text::UnreachableText(PosixFileSystem::WhyHostUnreachable(host, false), ""), e);
}

// The file system of the run, from the options or else the environment.
// Prints the failure and returns nullopt when the map or the code page is
// not one.
std::optional<PosixFileSystem> MakeFileSystem(const RunOptions& options) {
  const char* what = DrivesSource(options);
  try {
    DriveMap drives = options.drives ? DriveMap(*options.drives) : DriveMap::FromEnvironment();
    what = CodePageSource(options);
    CodePage code_page =
        options.codepage ? CodePage(*options.codepage) : CodePage::FromEnvironment();
    return PosixFileSystem(std::move(drives), std::move(code_page));
  } catch (const std::exception& e) {
    Say(std::string(what) + ": " + e.what());
    return std::nullopt;
  }
}

// Loads the project into `settings`, if one is given. A project whose bytes
// show their code page runs in it, unless the code page was chosen; then its
// texts are converted into the one chosen. False after saying what failed.
bool LoadProjectFile(const RunOptions& options, PosixFileSystem& fs, TJobSettings& settings) {
  if (!options.project) return true;
  try {
    std::unique_ptr<TextReader> in = fs.OpenHostText(*options.project);
    const ProjectText project(*in);
    if (project.code_page() && !CodePageChosen(options) &&
        *project.code_page() != fs.code_page().name())
      fs.SetCodePage(CodePage(*project.code_page()));
    SettingsSink sink(settings);
    project.Read(fs.code_page(), sink);
  } catch (const Error& e) {
    SayHostFailure(fs, *options.project, e);
    return false;
  }
  return true;
}

// Puts the options into the loaded job: the settings, then --source (or
// DIR) and --output. Throws PathError for a value the job cannot hold.
void ApplyOptions(const RunOptions& options, const PosixFileSystem& fs, TJobSettings& settings) {
  if (std::optional<std::string> problem =
          ApplySettingValues(options.settings, fs.code_page(), settings))
    throw PathError(*problem);
  const char* const drives_source = DrivesSource(options);
  if (options.source)
    settings.startfrom = EngineName(fs, drives_source, "--source", *options.source);
  if (options.output && !options.ToStandardOutput())
    settings.singlename = EngineName(fs, drives_source, "--output", *options.output);
}

bool PerFolderLists(const TJobSettings& settings) { return settings.subdir && settings.list4dir1; }

// Whether the list goes to standard output: asked for with "--output -", or
// a job without a project that names no list file and writes one list.
bool ListToStandardOutput(const RunOptions& options, const TJobSettings& settings) {
  if (options.ToStandardOutput()) return true;
  return !options.project && settings.singlename.empty() && !PerFolderLists(settings);
}

bool SaveJob(const RunOptions& options, PosixFileSystem& fs, const TJobSettings& settings) {
  try {
    std::unique_ptr<TextWriter> out = fs.ReplaceHostText(*options.save);
    WriteProject(settings, *out);
    out->Close();
  } catch (const Error& e) {
    SayHostFailure(fs, *options.save, e);
    return false;
  }
  return true;
}

// How a run ended: its exit code and, after a failure, the line that says
// what failed.
struct RunEnd {
  int code = kExitDone;
  std::optional<std::string> failure;
};

// Runs the checked job through `stack`; how it ended.
RunEnd RunNamingFailures(const PosixFileSystem& fs, const char* drives_source, bool to_stdout,
                         const RunPlan& plan, RunStack& stack, ProgressLine& progress) {
  try {
    RunJob(plan, stack.io(), progress);
  } catch (const RunCancelled&) {
    const bool term = g_cancel == SIGTERM;
    return {term ? kExitTerminated : kExitInterrupted, run_text::Cancelled(term)};
  } catch (const Error& e) {
    // A list or directory that could not be reached is named, with the cause
    // where it is a missing drive or folder.
    const FailureNamingFileSystem::Failure* failure = stack.FailureOf(std::current_exception());
    if (!failure) return {kExitFailed, Report(fs, e)};
    std::string why = run_text::UnreachableText(
        fs.WhyUnreachable(failure->name, failure->what == "directory"), drives_source);
    if (why.empty()) why = Report(fs, e);
    const std::string subject =
        failure->what == "list" && to_stdout && failure->name == kStandardOutput
            ? run_text::StandardOutput()
            : run_text::Subject(failure->what, HostPath(fs, failure->name));
    return {kExitFailed, subject + ": " + why};
  } catch (const std::exception& e) {
    return {kExitFailed, e.what()};
  }
  return {};
}

// Names the lists a failed or cancelled run left as they were: those there
// before it (a list that was not there then is not there now either), and
// the part of a list that went to standard output.
void SayListsLeft(PosixFileSystem& fs, bool to_stdout, const std::vector<std::string>& left) {
  for (const std::string& list : left) {
    if (to_stdout && list == kStandardOutput)
      Say(run_text::StandardOutputIncomplete());
    else if (fs.GetFacts(list))
      Say(run_text::ListLeftAsItWas(HostPath(fs, list)));
  }
}

// After a run that ended well: names what the walk passed over, the names
// written inexactly and the lists left out. False when the run fails for
// them: a folder that could not be read or a list left out fails it, as a
// copy that could not copy every file does.
bool SayWhatWasPassedOver(PosixFileSystem& fs, const RunSummary& summary) {
  const bool unreadable = PrintPassedOver(std::cerr, fs, summary);
  // Names the code page could not hold were listed with "?" (or U+FFFD for
  // bytes that are no UTF-8): the lists are complete, but say so.
  if (summary.inexact_names)
    Say(run_text::InexactNames(summary.inexact_names, fs.code_page().name()));
  for (const LeftOutList& left : summary.skipped_lists)
    Say(run_text::ListLeftOut(HostPath(fs, left.list),
                              EngineTextToUtf8(fs.code_page(), ErrorReport(left.reason))));
  return !unreadable && summary.skipped_lists.empty();
}

// The layer a run's lists pass through: standard output's or a dry run's.
struct ListLayers {
  std::optional<StandardOutputList> piped;
  std::optional<DryRunLists> dry;

  // The layer for the run's stack.
  RunStack::ListLayer For(const RunOptions& options, bool to_stdout) {
    const std::string piped_name(kStandardOutput);
    if (options.dry_run)
      return [this, piped_name](FileSystem& below) -> FileSystem& {
        return dry.emplace(below, piped_name);
      };
    if (to_stdout)
      return [this, piped_name](FileSystem& below) -> FileSystem& {
        return piped.emplace(below, piped_name, STDOUT_FILENO);
      };
    return {};
  }
};

// The lists of the run for the report and the dry run's lines: each by its
// host path with what was done, or would be done, to it.
// `closed` are the lists a real run closed, where the stack noted them.
std::vector<ReportedList> ListsOf(const PosixFileSystem& fs, const ListLayers& layers,
                                  const std::vector<std::string>* closed, bool to_stdout,
                                  const RunSummary& summary) {
  auto shown = [&](const std::string& name) {
    return to_stdout && name == kStandardOutput ? name : HostPath(fs, name);
  };
  std::vector<ReportedList> lists;
  if (layers.dry) {
    for (const ListOutcome& o : layers.dry->outcomes())
      lists.push_back({shown(o.name), run_text::ChangeName(o.change)});
  } else if (closed) {
    for (const std::string& name : *closed) {
      const bool left_out = std::any_of(summary.skipped_lists.begin(), summary.skipped_lists.end(),
                                        [&](const LeftOutList& left) { return left.list == name; });
      if (!left_out) lists.push_back({shown(name), run_text::kWritten});
    }
  } else if (to_stdout && summary.lists > 0) {
    lists.push_back({std::string(kStandardOutput), run_text::kWritten});
  }
  return lists;
}

// Writes the report where it was asked for; false after saying what failed.
bool WriteReport(const RunOptions& options, PosixFileSystem& fs, const RunReport& report) {
  const std::string text = ReportJson(report, fs);
  if (!options.report_file) {
    std::cout << text << std::flush;
    return true;
  }
  try {
    // The text as it is: LF line ends, whatever the lists end theirs with.
    ReplaceWith(*fs.ReplaceHostText(*options.report_file), text);
  } catch (const Error& e) {
    SayHostFailure(fs, *options.report_file, e);
    return false;
  }
  return true;
}

}  // namespace

int RunCatalix(const std::vector<std::string>& args) {
  std::string error;
  const std::optional<RunOptions> options = ParseRunOptions(args, error);
  if (!options) return UsageFailure(error);
  if (options->help) {
    std::cout << run_text::Help();
    return kExitDone;
  }
  if (options->version) {
    std::cout << run_text::Version(CATALIX_VERSION) << '\n';
    return kExitDone;
  }

  std::optional<PosixFileSystem> fs = MakeFileSystem(*options);
  if (!fs) return kExitFailed;
  const char* const drives_source = DrivesSource(*options);

  // The project file and --save are read and written by their host paths.
  TJobSettings settings;
  if (!LoadProjectFile(*options, *fs, settings)) return kExitFailed;
  try {
    ApplyOptions(*options, *fs, settings);
  } catch (const PathError& e) {
    return UsageFailure(e.what());
  }
  const bool to_stdout = ListToStandardOutput(*options, settings);
  if (options->ToStandardOutput() && PerFolderLists(settings))
    return UsageFailure(run_text::PerFolderToStandardOutput());
  if (to_stdout && options->ReportToStandardOutput() && !options->dry_run && !options->no_run)
    return UsageFailure(run_text::ReportAndListOnStandardOutput());
  if (options->save && !SaveJob(*options, *fs, settings)) return kExitFailed;
  if (options->no_run) return kExitDone;

  // The list of standard output is the one named "-" in the run.
  TJobSettings run_settings = settings;
  if (to_stdout) run_settings.singlename = std::string(kStandardOutput);
  // The run is in the code page the names are read in.
  run_settings.codepage = fs->code_page().name();
  const std::vector<StartProblem> problems = CheckStart(run_settings);
  if (!problems.empty()) {
    RunReport report;
    report.exit_code = kExitCheckFailed;
    report.dry_run = options->dry_run;
    for (const StartProblem problem : problems) {
      report.start_problems.push_back(run_text::StartProblemText(problem));
      Say(report.start_problems.back());
    }
    report.error = report.start_problems.front();
    if (options->report) WriteReport(*options, *fs, report);
    return kExitCheckFailed;
  }

  InstallCancelHandlers();
  const auto start = std::chrono::steady_clock::now();
  ProgressLine progress(STDERR_FILENO, !options->quiet && ::isatty(STDERR_FILENO), fs->drives(),
                        fs->code_page(), &g_cancel);
  ListLayers layers;
  const RunStack::ListLayer layer = layers.For(*options, to_stdout);
  const RunPlan plan = PlanRun(run_settings);
  // A real run's report names the lists it wrote: the stack notes them.
  const bool note_lists = options->report && !layer;
  RunStack stack(
      plan, *fs, [&fs] { return fs->ForAnotherThread(); }, options->jobs.value_or(kAutoJobs),
      layer, {}, note_lists);
  RunEnd end = RunNamingFailures(*fs, drives_source, to_stdout, plan, stack, progress);
  if (end.failure) Say(*end.failure);
  SayListsLeft(*fs, to_stdout, progress.left());
  const RunSummary& summary = progress.summary();
  if (end.code == kExitDone && !SayWhatWasPassedOver(*fs, summary)) end.code = kExitFailed;
  const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
  RunReport report{end.code,
                   options->dry_run,
                   took.count(),
                   end.failure,
                   summary,
                   ListsOf(*fs, layers, stack.ClosedLists(), to_stdout, summary),
                   {}};
  if (options->dry_run && !options->ReportToStandardOutput())
    for (const ReportedList& list : report.lists)
      std::cout << run_text::DryRunListState(list.change, list.path) << '\n';
  if (options->report && !WriteReport(*options, *fs, report) && end.code == kExitDone)
    end.code = kExitFailed;
  if (end.code == kExitDone && !options->quiet)
    Say(run_text::Done(summary.files, summary.folders, summary.lists, took.count(),
                       options->dry_run));
  return end.code;
}

}  // namespace catalix
