#include "cli/runner.h"

#include <unistd.h>

#include <csignal>
#include <cstdlib>
#include <iostream>
#include <optional>

#include "cli/progress_line.h"
#include "cli/run_options.h"
#include "generator/list_run.h"
#include "generator/run_stack.h"
#include "generator/start_checks.h"
#include "platform/errors.h"
#include "platform/host_name.h"
#include "platform/host_path.h"
#include "platform/posix_file_system.h"
#include "project/project_reader.h"
#include "project/project_writer.h"
#include "settings/job_settings.h"

namespace catalix {

namespace {

constexpr const char* kHelp =
    "Runs a Catalix project (.cxl) without a window.\n"
    "\n"
    "  --source DIR     list DIR instead of the project's source directory\n"
    "  --output FILE    write the list (single directory, common list) to FILE\n"
    "  --save FILE      save the effective job as a project file\n"
    "  --drives MAP     map drive letters onto host directories\n"
    "                   (\"M=/media/music;T=/tmp/x\"), in place of CATALIX_DRIVES\n"
    "  --codepage NAME  the code page of the job's lists (an iconv name such as\n"
    "                   UTF-8 or WINDOWS-1251), in place of CATALIX_CODEPAGE\n"
    "  --jobs N, -j N   read the tree on N threads (1: one after the other);\n"
    "                   the lists are the same whatever N is\n"
    "  --no-run         load (and save) only\n"
    "  --quiet          draw no progress line\n"
    "  --version        show the version\n"
    "  --help           show this text\n"
    "\n"
    "The project file and --save are files of this machine, read and written by\n"
    "their paths. The paths inside the job (source, lists) are drive paths: their\n"
    "letters map onto host directories through --drives or CATALIX_DRIVES (Z=/ by\n"
    "default). The job's code page is the locale's character set (UTF-8 in the C\n"
    "locale) unless --codepage or CATALIX_CODEPAGE names another. Without either,\n"
    "a project holding non-ASCII runs in the code page its bytes show: UTF-8 when\n"
    "they are valid UTF-8, else WINDOWS-1251; with either, its texts are converted\n"
    "into the code page named. --save writes the job's code page.\n"
    "\n"
    "Exit codes: 0 done, 1 loading or the run failed, 2 the start checks failed,\n"
    "64 bad arguments.\n";

// The start checks' reasons in the words of the window's messages (UTF-8,
// whatever the job's code page).
const char* StartProblemText(StartProblem problem) {
  switch (problem) {
    case StartProblem::kNoSource: return "Не указан каталог, где находятся файлы";
    case StartProblem::kNoTarget: return "Не указано имя конечного файла для списка";
    case StartProblem::kNoBasename: return "Не указано имя файла для списков по каталогам";
    case StartProblem::kBadBasename:
      return "Имя файла для списков по каталогам не должно содержать \\ и /";
    case StartProblem::kNoTemplate: return "Не создан шаблон для файлов";
  }
  return "";
}

volatile std::sig_atomic_t g_cancel = 0;

extern "C" void OnInterrupt(int) { g_cancel = 1; }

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
    throw PathError(option + ": " + drive.absolute + " lies on no drive of " + drives_source);
  if (drive.problem == DrivePathProblem::kCodePage)
    throw PathError(option + ": " + drive.absolute + " cannot be written in the code page " +
                    fs.code_page().name());
  return std::move(drive.name);
}

void PrintEngineText(const PosixFileSystem& fs, const std::string& text) {
  std::cerr << EngineTextToUtf8(fs.code_page(), text) << '\n';
}

// "catalix-run: SUBJECT: WHY" for a failure about SUBJECT (in UTF-8); the
// report of `e` where `why` is empty.
void PrintFailure(const PosixFileSystem& fs, const std::string& subject, const std::string& why,
                  const Error& e) {
  std::cerr << "catalix-run: " << subject << ": "
            << (why.empty() ? EngineTextToUtf8(fs.code_page(), ErrorReport(e.what())) : why)
            << '\n';
}

// PrintFailure for a file of this machine: a file whose folder is missing
// says so.
void PrintHostFailure(const PosixFileSystem& fs, const std::string& host, const Error& e) {
  PrintFailure(fs, host, PosixFileSystem::WhyHostUnreachable(host, false), e);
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
    std::cerr << "catalix-run: " << what << ": " << e.what() << '\n';
    return std::nullopt;
  }
}

// Runs the checked job through `stack` and prints what failed; the exit code.
int RunNamingFailures(const PosixFileSystem& fs, const char* drives_source, const RunPlan& plan,
                      RunStack& stack, ProgressLine& progress) {
  try {
    RunJob(plan, stack.io(), progress);
  } catch (const RunCancelled& e) {
    PrintEngineText(fs, ErrorReport(e.what()));
    return kExitFailed;
  } catch (const Error& e) {
    // A list or directory that could not be reached is named, with the cause
    // where it is a missing drive or folder.
    const FailureNamingFileSystem::Failure* failure = stack.FailureOf(std::current_exception());
    if (!failure) {
      std::cerr << "catalix-run: ";
      PrintEngineText(fs, ErrorReport(e.what()));
      return kExitFailed;
    }
    std::string why = fs.WhyUnreachable(failure->name, failure->what == "directory");
    if (why.rfind("drive ", 0) == 0) why.append(" (").append(drives_source).append(")");
    PrintFailure(fs, failure->what + ' ' + EngineTextToUtf8(fs.code_page(), failure->name), why, e);
    return kExitFailed;
  } catch (const std::exception& e) {
    std::cerr << "catalix-run: " << e.what() << '\n';
    return kExitFailed;
  }
  return kExitDone;
}

}  // namespace

int RunCatalix(const std::vector<std::string>& args) {
  std::string error;
  const std::optional<RunOptions> options = ParseRunOptions(args, error);
  if (!options) {
    std::cerr << "catalix-run: " << error << '\n' << kUsage << '\n';
    return kExitUsage;
  }
  if (options->help) {
    std::cout << kUsage << "\n\n" << kHelp;
    return kExitDone;
  }
  if (options->version) {
    std::cout << "catalix-run " << CATALIX_VERSION << '\n';
    return kExitDone;
  }

  std::optional<PosixFileSystem> fs = MakeFileSystem(*options);
  if (!fs) return kExitFailed;
  const char* const drives_source = DrivesSource(*options);

  // The project file and --save are read and written by their host paths.
  // A project whose bytes show their code page runs in it, unless the code
  // page was chosen; then its texts are converted into the one chosen.
  TJobSettings settings;
  try {
    std::unique_ptr<TextReader> in = fs->OpenHostText(options->project);
    const ProjectText project(*in);
    if (project.code_page() && !CodePageChosen(*options) &&
        *project.code_page() != fs->code_page().name())
      fs->SetCodePage(CodePage(*project.code_page()));
    SettingsSink sink(settings);
    project.Read(fs->code_page(), sink);
  } catch (const Error& e) {
    PrintHostFailure(*fs, options->project, e);
    return kExitFailed;
  }

  std::optional<std::string> source, output;
  try {
    if (options->source) source = EngineName(*fs, drives_source, "--source", *options->source);
    if (options->output) output = EngineName(*fs, drives_source, "--output", *options->output);
  } catch (const PathError& e) {
    std::cerr << "catalix-run: " << e.what() << '\n' << kUsage << '\n';
    return kExitUsage;
  }
  if (source) settings.startfrom = *source;
  if (output) settings.singlename = *output;
  if (options->save) {
    try {
      std::unique_ptr<TextWriter> out = fs->ReplaceHostText(*options->save);
      WriteProject(settings, *out);
      out->Close();
    } catch (const Error& e) {
      PrintHostFailure(*fs, *options->save, e);
      return kExitFailed;
    }
  }
  if (options->no_run) return kExitDone;

  const std::vector<StartProblem> problems = CheckStart(settings);
  if (!problems.empty()) {
    for (const StartProblem problem : problems) std::cerr << StartProblemText(problem) << '\n';
    return kExitCheckFailed;
  }

  InstallCancelHandlers();
  ProgressLine progress(STDERR_FILENO, !options->quiet && ::isatty(STDERR_FILENO), fs->code_page(),
                        &g_cancel);
  const RunPlan plan = PlanRun(settings);
  RunStack stack(plan, *fs, [&fs] { return fs->ForAnotherThread(); },
                 options->jobs.value_or(DefaultJobs()));
  const int code = RunNamingFailures(*fs, drives_source, plan, stack, progress);
  for (const std::string& list : progress.left())
    std::cerr << "catalix-run: list " << EngineTextToUtf8(fs->code_page(), list)
              << " is left as it was\n";
  if (code != kExitDone) return code;
  // Names the code page could not hold were listed with "?" (or U+FFFD for
  // bytes that are no UTF-8): the lists are complete, but say so.
  if (const int64_t inexact = progress.summary().inexact_names)
    std::cerr << "catalix-run: " << inexact << (inexact == 1 ? " name" : " names")
              << " written inexactly: the code page " << fs->code_page().name()
              << " cannot hold every character\n";
  // Lists left out of a run with a list per directory fail it, named one a
  // line, as a copy that could not copy every file does.
  for (const LeftOutList& skipped : progress.summary().skipped_lists)
    std::cerr << "catalix-run: list left out: "
              << EngineTextToUtf8(fs->code_page(),
                                  ErrorReport(skipped.list + ": " + skipped.reason))
              << '\n';
  if (!progress.summary().skipped_lists.empty()) return kExitFailed;
  return kExitDone;
}

}  // namespace catalix
