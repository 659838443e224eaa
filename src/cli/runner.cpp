#include "cli/runner.h"

#include <unistd.h>

#include <csignal>
#include <filesystem>
#include <iostream>
#include <optional>

#include "cli/progress_line.h"
#include "cli/run_options.h"
#include "generator/list_run.h"
#include "generator/start_checks.h"
#include "platform/errors.h"
#include "platform/posix_file_system.h"
#include "project/project_reader.h"
#include "project/project_writer.h"
#include "settings/job_settings.h"

namespace catalix {

namespace {

constexpr const char* kHelp =
    "Runs a Catalix project (.cxl) without a window.\n"
    "\n"
    "  --source DIR   list DIR instead of the project's source directory\n"
    "  --output FILE  write the list (single directory, common list) to FILE\n"
    "  --save FILE    save the effective job as a project file\n"
    "  --no-run       load (and save) only\n"
    "  --quiet        draw no progress line\n"
    "  --help         show this text\n"
    "\n"
    "Drive letters of the job map onto host directories through CATALIX_DRIVES\n"
    "(\"M=/media/music;T=/tmp/x\", Z=/ by default); CATALIX_CODEPAGE names the code\n"
    "page of project and list files (WINDOWS-1251 by default).\n"
    "\n"
    "Exit codes: 0 done, 1 loading or the run failed, 2 the start checks failed,\n"
    "64 bad arguments.\n";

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

// The engine name of the host path `host`: made absolute and normal, mapped
// through the drive map, converted into the job code page. Throws PathError
// when no drive covers it or the code page cannot hold it.
std::string EngineName(const PosixFileSystem& fs, const std::string& option,
                       const std::string& host) {
  const std::string absolute = std::filesystem::absolute(host).lexically_normal().string();
  const std::string drive_path = fs.drives().FromHost(absolute);
  if (drive_path.empty())
    throw PathError(option + ": " + absolute + " lies on no drive of CATALIX_DRIVES");
  std::string name = fs.code_page().FromUtf8(drive_path);
  if (fs.code_page().ToUtf8(name) != drive_path)
    throw PathError(option + ": " + absolute + " cannot be written in the code page " +
                    fs.code_page().name());
  return name;
}

void PrintEngineText(const PosixFileSystem& fs, const std::string& text) {
  std::cerr << fs.code_page().ToUtf8(text) << '\n';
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

  std::optional<PosixFileSystem> fs;
  try {
    fs.emplace(PosixFileSystem::FromEnvironment());
  } catch (const std::exception& e) {
    std::cerr << "catalix-run: " << e.what() << '\n';
    return kExitFailed;
  }

  std::string project;
  std::optional<std::string> source, output, save;
  try {
    project = EngineName(*fs, "PROJECT", options->project);
    if (options->source) source = EngineName(*fs, "--source", *options->source);
    if (options->output) output = EngineName(*fs, "--output", *options->output);
    if (options->save) save = EngineName(*fs, "--save", *options->save);
  } catch (const PathError& e) {
    std::cerr << "catalix-run: " << e.what() << '\n' << kUsage << '\n';
    return kExitUsage;
  }

  TJobSettings settings;
  try {
    LoadProject(*fs, project, settings);
    if (source) settings.startfrom = *source;
    if (output) settings.singlename = *output;
    if (save) SaveProject(*fs, settings, *save);
  } catch (const Error& e) {
    PrintEngineText(*fs, ErrorReport(e.what()));
    return kExitFailed;
  }
  if (options->no_run) return kExitDone;

  const std::string report = CheckStart(settings);
  if (!report.empty()) {
    std::string lines = report;
    for (char& c : lines)
      if (c == '\r') c = '\n';
    PrintEngineText(*fs, lines);
    return kExitCheckFailed;
  }

  InstallCancelHandlers();
  ProgressLine progress(STDERR_FILENO, !options->quiet && ::isatty(STDERR_FILENO), fs->code_page(),
                        &g_cancel);
  try {
    RunJob(settings, *fs, progress);
  } catch (const Error& e) {
    PrintEngineText(*fs, ErrorReport(e.what()));
    return kExitFailed;
  } catch (const std::exception& e) {
    std::cerr << "catalix-run: " << e.what() << '\n';
    return kExitFailed;
  }
  return kExitDone;
}

}  // namespace catalix
