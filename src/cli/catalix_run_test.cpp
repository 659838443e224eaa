// End-to-end tests of catalix-run: the program is run as a child process on
// temporary trees, with the drive T mapped onto a temporary directory.
#include <fcntl.h>
#include <pty.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <sstream>
#include <thread>

#include "platform/posix_file_system.h"
#include "project/project_writer.h"
#include "settings/job_settings.h"
#include "testing/test_fresh_project.h"
#include "testing/test_fuse_mount.h"
#include "testing/test_small_disk.h"
#include "testing/test_string_writer.h"
#include "testing/test_temp_dir.h"
#include "testing/test_unprivileged.h"
#include "text/utf8.h"

namespace catalix {
namespace {

namespace fs = std::filesystem;

std::string ToolPath() { return TestProgramPath("catalix-run"); }

std::string SourceDir() { return CATALIX_SOURCE_DIR; }

struct Outcome {
  int code = -1;  // exit code; -1 when ended by a signal
  std::string out;
  std::string err;
};

using Env = std::map<std::string, std::string>;

// Starts catalix-run with `args` and the environment changes `env` (an empty
// value unsets). Its standard error goes to `err_fd` when that is not -1.
// With `unprivileged` a child of root runs with the rights of "nobody".
// `tool`: the program started, the built catalix-run unless told.
pid_t Start(const std::vector<std::string>& args, const Env& env, const std::string& out_file,
            const std::string& err_file, int err_fd = -1, bool unprivileged = false,
            const std::string& tool = ToolPath()) {
  const pid_t pid = ::fork();
  if (pid != 0) return pid;
  for (const auto& [name, value] : env) {
    if (value.empty())
      ::unsetenv(name.c_str());
    else
      ::setenv(name.c_str(), value.c_str(), 1);
  }
  const int out = ::open(out_file.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  const int err =
      err_fd >= 0 ? err_fd : ::open(err_file.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  ::dup2(out, STDOUT_FILENO);
  ::dup2(err, STDERR_FILENO);
  if (unprivileged && ::geteuid() == 0 && (::setgid(65534) != 0 || ::setuid(65534) != 0))
    std::_Exit(126);
  std::vector<char*> argv{const_cast<char*>(tool.c_str())};
  for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  ::execv(tool.c_str(), argv.data());
  std::_Exit(127);
}

int Wait(pid_t pid) {
  int status = 0;
  ::waitpid(pid, &status, 0);
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

class CatalixRunTest : public ::testing::Test {
 protected:
  CatalixRunTest() : fs_(DriveMap("T=" + tmp_.path()), CodePage("WINDOWS-1251")) {}

  Env DefaultEnv() const {
    // English messages whatever the machine's locale.
    return {{"CATALIX_DRIVES", "T=" + tmp_.path()},
            {"CATALIX_CODEPAGE", "WINDOWS-1251"},
            {"TZ", "UTC"},
            {"LANGUAGE", ""},
            {"LC_MESSAGES", "C"}};
  }
  Outcome Run(const std::vector<std::string>& args) { return Run(args, DefaultEnv()); }
  Outcome Run(const std::vector<std::string>& args, const Env& env) {
    Outcome o;
    o.code = Wait(Start(args, env, io_ / "out", io_ / "err"));
    o.out = ReadFile(io_ / "out");
    o.err = ReadFile(io_ / "err");
    return o;
  }
  // Runs with standard error on a terminal; `shown` gets what it shows.
  // Returns the exit code.
  int RunOnTerminal(const std::vector<std::string>& args, std::string& shown) {
    int master = -1, slave = -1;
    if (::openpty(&master, &slave, nullptr, nullptr, nullptr) != 0) return -2;
    const pid_t pid = Start(args, DefaultEnv(), io_ / "out", "", slave);
    ::close(slave);
    const int code = Wait(pid);
    char buffer[4096];
    for (ssize_t n; (n = ::read(master, buffer, sizeof buffer)) > 0;) shown.append(buffer, n);
    ::close(master);
    return code;
  }
  // Saves `s` as the project T:\job.cxl and returns its host path.
  std::string Project(const TJobSettings& s) {
    SaveProject(fs_, s, "T:\\job.cxl");
    return tmp_ / "job.cxl";
  }
  // A complete single-directory job over T:\src into T:\list.txt.
  TJobSettings Job() const {
    TJobSettings s;
    s.startfrom = "T:\\src";
    s.singlename = "T:\\list.txt";
    s.filebox1 = {"<NAME>.<EXT>"};
    s.slash1 = true;  // the backslash paths of the drive form
    s.slash2 = false;
    s.crlf = true;  // and the CR LF line ends of the Windows-1251 program
    return s;
  }

  TestTempDir tmp_;
  TestTempDir io_;
  PosixFileSystem fs_;
};

// A copy of the program without its modules beside it runs every job that
// needs none, and names the module that a job with tags of one lacks.
TEST_F(CatalixRunTest, AMissingModuleFailsOnlyTheJobsThatNeedIt) {
  const std::string lone = tmp_ / "lone";
  std::filesystem::create_directories(lone + "/bin");
  std::filesystem::copy_file(ToolPath(), lone + "/bin/catalix-run");
  std::filesystem::create_directories(tmp_ / "src");
  std::ofstream(tmp_ / "src/clip.mp4") << "not a video";
  const auto run = [&](const std::string& tmpl) {
    const Env env = DefaultEnv();
    Outcome o;
    o.code = Wait(Start({"-f", tmpl, "-o", "-", tmp_ / "src"}, env, io_ / "out", io_ / "err", -1,
                        false, lone + "/bin/catalix-run"));
    o.out = ReadFile(io_ / "out");
    o.err = ReadFile(io_ / "err");
    return o;
  };
  const Outcome names = run("<NAME>.<EXT>");
  EXPECT_EQ(names.code, 0) << names.err;
  EXPECT_NE(names.out.find("clip.mp4"), std::string::npos);
  const struct {
    const char* tmpl;
    const char* module;
  } cases[] = {
      {"<NAME> <vidWIDTH>", "libcatalix-video.so"},
      {"<NAME> <audioTITLE>", "libcatalix-audio.so"},
      {"<NAME> <imgWIDTH>", "libcatalix-pictures.so"},
      {"<NAME> <SHA256>", "libcatalix-digests.so"},
      {"<NAME> <MIME>", "libcatalix-mime.so"},
  };
  for (const auto& c : cases) {
    const Outcome o = run(c.tmpl);
    EXPECT_EQ(o.code, 1) << c.tmpl;
    EXPECT_NE(o.err.find(std::string("cannot load the module ") + c.module), std::string::npos)
        << c.tmpl << ": " << o.err;
  }
}

TEST_F(CatalixRunTest, BadArgumentsExitWith64AndAUsageLine) {
  const std::string usage = "usage: catalix-run [OPTION...] [PROJECT.cxl] [DIR]\n";
  const std::string usage_line = "catalix-run: " + usage;
  tmp_.Write("site/a.txt", "");
  const std::string dir = tmp_ / "site";
  const struct {
    std::vector<std::string> args;
    const char* message;
  } cases[] = {
      {{}, "catalix-run: no project file, directory or setting given\n"},
      {{"a.cxl", "b.cxl"}, "catalix-run: more than one project file given\n"},
      {{"--frobnicate", "a.cxl"}, "catalix-run: unknown option --frobnicate\n"},
      {{"a.cxl", "--save"}, "catalix-run: --save needs a value\n"},
      {{"--set", "nosuch=1", dir}, "catalix-run: --set: no setting is named nosuch (see --help)\n"},
      // A list in every folder cannot go to standard output.
      {{"-e", "index.txt", "-f", "<NAME>", "--output", "-", dir},
       "catalix-run: --output -: a job with a list in every folder writes no list to standard "
       "output\n"},
      // Values of settings are taken in the job's code page.
      {{"--codepage", "WINDOWS-1251", "-f", "\xe5\x86\x99 <NAME>", dir},
       "catalix-run: --set filebox1: \xe5\x86\x99 <NAME> cannot be written in the code page "
       "WINDOWS-1251\n"},
  };
  for (const auto& c : cases) {
    const Outcome o = Run(c.args);
    EXPECT_EQ(o.code, 64);
    EXPECT_EQ(o.err, c.message + usage_line);
    EXPECT_EQ(o.out, "");
  }
  const Outcome help = Run({"--help"});
  EXPECT_EQ(help.code, 0);
  EXPECT_EQ(help.out.rfind(usage, 0), 0u);
  EXPECT_EQ(help.err, "");
}

TEST_F(CatalixRunTest, PathsNoDriveOrCodePageCanHoldAreBadArguments) {
  TJobSettings s = Job();
  tmp_.Write("src/a.txt", "");
  const std::string project = Project(s);
  Env only_t = DefaultEnv();
  only_t["CATALIX_DRIVES"] = "T=" + tmp_.path() + ";Z=" + tmp_.path();  // "/" is on no drive
  const Outcome unmapped = Run({"--output", "/outside/list.txt", project}, only_t);
  EXPECT_EQ(unmapped.code, 64);
  EXPECT_EQ(unmapped.err.rfind("catalix-run: --output: /outside/list.txt lies on no drive of "
                               "CATALIX_DRIVES\n",
                               0),
            0u)
      << unmapped.err;
  // With the map given by --drives, the message names that option.
  const Outcome by_option =
      Run({"--drives", only_t["CATALIX_DRIVES"], "--source", "/outside", project});
  EXPECT_EQ(by_option.code, 64);
  EXPECT_EQ(
      by_option.err.rfind("catalix-run: --source: /outside lies on no drive of --drives\n", 0), 0u)
      << by_option.err;

  const Outcome chinese = Run({"--output", tmp_ / "\xe5\x88\x97.txt", project});
  EXPECT_EQ(chinese.code, 64);
  EXPECT_NE(chinese.err.find("cannot be written in the code page WINDOWS-1251"), std::string::npos)
      << chinese.err;
  EXPECT_FALSE(fs::exists(tmp_ / "?.txt"));
}

TEST_F(CatalixRunTest, FailedStartChecksExitWith2AndSayWhatIsMissing) {
  TJobSettings s;
  s.subdir = true;
  s.list4dir0 = false;
  s.list4dir1 = true;
  const std::string project = Project(s);
  // In the locale's language (the Russian the window's start checks have),
  // in UTF-8 whatever the job's code page; a Russian locale need not be
  // installed.
  const std::string english =
      "catalix-run: no folder holding the files is given (--source)\n"
      "catalix-run: no file name of the lists in every folder is given (--each-folder)\n"
      "catalix-run: no template for files is made (--file)\n";
  const std::string russian =
      "catalix-run: Не указан каталог, где находятся файлы (--source)\n"
      "catalix-run: Не указано имя файла для списков по каталогам (--each-folder)\n"
      "catalix-run: Не создан шаблон для файлов (--file)\n";
  for (const char* code_page : {"WINDOWS-1251", "UTF-8", "KOI8-R", ""}) {
    for (const char* locale : {"C", "en_US.UTF-8", "ru_RU.UTF-8"}) {
      Env env = DefaultEnv();
      env["CATALIX_CODEPAGE"] = code_page;
      env["LC_MESSAGES"] = "";
      env["LC_ALL"] = locale;
      const Outcome o = Run({project}, env);
      EXPECT_EQ(o.code, 2) << code_page;
      EXPECT_EQ(o.err, std::string(locale).starts_with("ru") ? russian : english)
          << code_page << " " << locale;
    }
  }
  // A report asked for comes all the same, with the error and every line.
  const Outcome json = Run({"--json", project});
  EXPECT_EQ(json.code, 2);
  EXPECT_NE(json.out.find("\"exit_code\": 2,"), std::string::npos) << json.out;
  EXPECT_NE(json.out.find("\"error\": \"no folder holding the files is given (--source)\","),
            std::string::npos);
  EXPECT_NE(json.out.find("\"start_problems\": [\n"
                          "    \"no folder holding the files is given (--source)\",\n"
                          "    \"no file name of the lists in every folder is given "
                          "(--each-folder)\",\n"
                          "    \"no template for files is made (--file)\"\n  ]\n}\n"),
            std::string::npos)
      << json.out;
}

// The messages follow LANGUAGE, LC_ALL, LC_MESSAGES and LANG as gettext
// reads them: Russian for a Russian one, English for any other.
TEST_F(CatalixRunTest, MessagesAreInTheLanguageOfTheLocale) {
  for (const char* name : {"src/a.txt", "src/b.txt", "src/c/d.txt"}) tmp_.Write(name, "");
  struct Case {
    Env locale;
    bool russian;
  };
  const Case cases[] = {
      {{{"LANG", "ru_RU.UTF-8"}}, true},
      {{{"LANG", "en_US.UTF-8"}, {"LC_MESSAGES", "ru_RU.UTF-8"}}, true},
      {{{"LC_ALL", "C.UTF-8"}, {"LANGUAGE", "ru"}}, true},
      {{{"LANG", "ru_RU.UTF-8"}, {"LC_MESSAGES", "en_US.UTF-8"}}, false},
      {{{"LC_ALL", "en_US.UTF-8"}, {"LANG", "ru_RU.UTF-8"}}, false},
      {{{"LANG", "C"}}, false},
      {{{"LANG", "de_DE.UTF-8"}}, false},
  };
  for (const Case& c : cases) {
    Env env = DefaultEnv();
    for (const char* name : {"LANGUAGE", "LC_ALL", "LC_MESSAGES", "LANG"}) env[name] = "";
    for (const auto& [name, value] : c.locale) env[name] = value;
    const std::string where = c.locale.begin()->first + "=" + c.locale.begin()->second;
    const Outcome done = Run({"-r", "-f", "<NAME>", "-o", tmp_ / "list.txt", tmp_ / "src"}, env);
    EXPECT_EQ(done.code, 0) << where;
    EXPECT_EQ(done.err.substr(0, done.err.rfind(", ")),
              c.russian ? "catalix-run: 3 файла, 2 папки, 1 список"
                        : "catalix-run: 3 files in 2 folders, 1 list")
        << where;
    // The seconds with the language's decimal sign: "0,02 с", "0.02 s".
    std::string time_shape;
    for (const char ch : done.err.substr(done.err.rfind(", ") + 2))
      if (!std::isdigit(static_cast<unsigned char>(ch)))
        time_shape += ch;
      else if (time_shape.empty() || time_shape.back() != '9')
        time_shape += '9';
    EXPECT_EQ(time_shape, c.russian ? "9,9 с\n" : "9.9 s\n") << where;
    const Outcome bad = Run({"--jobs", "0", tmp_ / "src"}, env);
    EXPECT_EQ(bad.err,
              c.russian ? "catalix-run: --jobs требует числа от 1 до 256\n"
                          "catalix-run: использование: catalix-run [ПАРАМЕТР...] [ПРОЕКТ.cxl] "
                          "[КАТАЛОГ]\n"
                        : "catalix-run: --jobs needs a number from 1 to 256\n"
                          "catalix-run: usage: catalix-run [OPTION...] [PROJECT.cxl] [DIR]\n")
        << where;
    // The help in one language: Cyrillic only in Russian, in every line of
    // it that is not an option's or a setting's name.
    const Outcome help = Run({"--help"}, env);
    EXPECT_EQ(help.out.find("\xd0") != std::string::npos, c.russian) << where;
    EXPECT_EQ(help.out.find("Exit codes") != std::string::npos, !c.russian) << where;
  }
}

// With no code page named, the job's is the locale's (UTF-8 in the C
// locale too): every name exactly, columns by display width, "/" paths.
TEST_F(CatalixRunTest, TheDefaultJobWritesUtf8ByTheLocale) {
  const char* names[] = {
      "\xe5\x86\x99\xe7\x9c\x9f.txt",                                                   // Japanese
      "\xce\xb5\xce\xbb\xce\xbb\xce\xb7\xce\xbd\xce\xb9\xce\xba\xce\xac.txt",           // Greek
      "\xd0\x9f\xd1\x80\xd0\xb8\xd0\xb2\xd0\xb5\xd1\x82 \xd0\xbc\xd0\xb8\xd1\x80.txt",  // Cyrillic
      "cafe\xcc\x81.txt",           // NFD accent
      "caf\xc3\xa9.txt",            // NFC accent
      "\xf0\x9f\x8e\xb5 song.txt",  // emoji
      "plain.txt",
  };
  for (const char* name : names) tmp_.Write(std::string("src/") + name, "12345");
  TJobSettings s = TJobSettings{};
  s.startfrom = "T:\\src";
  s.singlename = "T:\\list.txt";
  s.filebox1 = {"<NAME>.<EXT><24>|<SIZE>"};
  SaveProject(fs_, s, "T:\\job.cxl");
  for (const char* locale : {"C", "C.UTF-8"}) {
    Env env = DefaultEnv();
    env["CATALIX_CODEPAGE"] = "";
    env["LC_ALL"] = locale;
    const Outcome o = Run({"--quiet", tmp_ / "job.cxl"}, env);
    ASSERT_EQ(o.code, 0) << o.err;
    const std::string list = ReadFile(tmp_ / "list.txt");
    for (const char* name : names)
      EXPECT_NE(list.find(std::string(name) + " "), std::string::npos) << name;
    // Every "|" stands at display column 24.
    std::istringstream lines(list);
    for (std::string line; std::getline(lines, line);) {
      const size_t bar = line.find('|');
      ASSERT_NE(bar, std::string::npos) << line;
      const JobTextScope utf8(true);
      EXPECT_EQ(DisplayWidth(std::string_view(line).substr(0, bar)), 24u) << line;
      EXPECT_EQ(line.substr(bar), "|5");  // a fresh job's lines end with LF
    }
  }

  // A fresh job's path tags give "/" paths.
  s.filebox1 = {"<PATH>/<NAME>.<EXT>"};
  s.mask1box = {"plain.txt"};
  SaveProject(fs_, s, "T:\\job.cxl");
  Env env = DefaultEnv();
  env["CATALIX_CODEPAGE"] = "";
  env["LC_ALL"] = "C";
  ASSERT_EQ(Run({"--quiet", tmp_ / "job.cxl"}, env).code, 0);
  EXPECT_EQ(ReadFile(tmp_ / "list.txt"), "/src/plain.txt\n");
}

// A folder or file whose name the code page cannot hold is walked and
// listed with its own facts; the run ends well and says how many names it
// wrote inexactly.
TEST_F(CatalixRunTest, NamesTheCodePageCannotHoldAreListedAndCounted) {
  tmp_.Write("src/\xe5\x86\x99\xe7\x9c\x9f/a.txt", "123");  // 写真
  tmp_.Write("src/z\xff.txt", "1");                         // not UTF-8
  TJobSettings s = TJobSettings{};
  s.startfrom = "T:\\src";
  s.singlename = "T:\\list.txt";
  s.subdir = true;
  s.dirbox1 = {"<PATH>"};
  s.filebox1 = {"<NAME>.<EXT> <SIZE>"};
  s.indent = false;
  s.crlf = true;
  SaveProject(fs_, s, "T:\\job.cxl");
  const std::string named_z = "catalix-run: " + (tmp_ / "src/z\xff.txt") + ": written with ? ";
  const std::string named_dir = "catalix-run: " + (tmp_ / "src/\xe5\x86\x99\xe7\x9c\x9f") + ": written with ? ";
  const struct {
    const char* code_page;
    const char* list;
    std::string named;
    const char* note;
  } cases[] = {
      {"WINDOWS-1251", "/src\r\nz?.txt 1\r\n/src/??\r\na.txt 3\r\n",
       named_z + "for what the code page WINDOWS-1251 cannot hold\n" + named_dir +
           "for what the code page WINDOWS-1251 cannot hold\n",
       "catalix-run: 2 names written inexactly: the code page WINDOWS-1251 cannot hold every "
       "character\n"},
      {"UTF-8", "/src\r\nz\xef\xbf\xbd.txt 1\r\n/src/\xe5\x86\x99\xe7\x9c\x9f\r\na.txt 3\r\n",
       named_z + "for what the code page UTF-8 cannot hold\n",
       "catalix-run: 1 name written inexactly: the code page UTF-8 cannot hold every character\n"},
  };
  for (const auto& c : cases) {
    const Outcome o = Run({"--quiet", "--codepage", c.code_page, tmp_ / "job.cxl"});
    EXPECT_EQ(o.code, 0) << c.code_page;
    EXPECT_EQ(o.err, c.named + c.note);
    EXPECT_EQ(ReadFile(tmp_ / "list.txt"), c.list) << c.code_page;
  }
}

// Links to folders are named as not walked, the first 20 entries one a line
// and then how many more; a folder that cannot be read is named and fails
// the run, whose other lists are written.
TEST_F(CatalixRunTest, WhatTheWalkPassesOverIsNamedWithTheReason) {
  tmp_.Write("src/a.txt", "");
  for (int i = 10; i < 32; ++i)
    std::filesystem::create_directory_symlink(tmp_ / "src", tmp_ / ("src/link" + std::to_string(i)));
  TJobSettings s = TJobSettings{};
  s.startfrom = "T:\\src";
  s.singlename = "T:\\list.txt";
  s.subdir = true;
  s.filebox1 = {"<NAME>.<EXT>"};
  SaveProject(fs_, s, "T:\\job.cxl");
  const Outcome o = Run({"--quiet", tmp_ / "job.cxl"});
  EXPECT_EQ(o.code, 0);
  std::string expected;
  for (int i = 10; i < 30; ++i)
    expected += "catalix-run: " + (tmp_ / ("src/link" + std::to_string(i))) +
                ": a link to a folder, not walked\n";
  EXPECT_EQ(o.err, expected + "catalix-run: 2 more passed over or written inexactly\n");

  for (int i = 10; i < 32; ++i) std::filesystem::remove(tmp_ / ("src/link" + std::to_string(i)));
  tmp_.Write("src/locked/b.txt", "");
  std::filesystem::permissions(tmp_.path(), std::filesystem::perms::all);
  std::filesystem::permissions(tmp_ / "src/locked", std::filesystem::perms::none);
  // Root reads through permission bits: the run goes in a child that drops
  // its rights to those of "nobody", its output where "nobody" may write.
  ExpectAsUnprivilegedUser([&] {
    const int code = Wait(Start({"--quiet", tmp_ / "job.cxl"}, DefaultEnv(), tmp_ / "o", tmp_ / "e"));
    return code == 1 &&
           ReadFile(tmp_ / "e") == "catalix-run: " + (tmp_ / "src/locked") +
                                       ": folder passed over, it cannot be read: File access denied.\n" &&
           ReadFile(tmp_ / "list.txt").find("a.txt") != std::string::npos;
  });
}

// A file that cannot be opened is named by its host path with the system's
// reason; the rest is listed and the run fails.
TEST_F(CatalixRunTest, AFileThatCannotBeOpenedIsNamedAndTheRestListed) {
  tmp_.Write("src/a.mp3", "x");
  tmp_.Write("src/b.mp3", "x");
  std::filesystem::permissions(tmp_.path(), std::filesystem::perms::all);
  std::filesystem::permissions(tmp_ / "src", std::filesystem::perms::all);
  std::filesystem::permissions(tmp_ / "src/b.mp3", std::filesystem::perms::none);
  TJobSettings s = TJobSettings{};
  s.startfrom = "T:\\src";
  s.singlename = "T:\\list.txt";
  s.filebox1 = {"<NAME>.<EXT> <audioARTIST>"};
  SaveProject(fs_, s, "T:\\job.cxl");
  ExpectAsUnprivilegedUser([&] {
    const int code = Wait(Start({"--quiet", tmp_ / "job.cxl"}, DefaultEnv(), tmp_ / "o", tmp_ / "e"));
    return code == 1 &&
           ReadFile(tmp_ / "e") == "catalix-run: " + (tmp_ / "src/b.mp3") +
                                       ": file passed over, it cannot be read: File access denied.\n" &&
           ReadFile(tmp_ / "list.txt").starts_with("a.mp3") &&
           ReadFile(tmp_ / "list.txt").find("b.mp3") == std::string::npos;
  });
}

// A project carries no code page: its bytes show it. Without a code page
// named, the job runs in it; with one, its texts are converted into that.
TEST_F(CatalixRunTest, AProjectRunsInTheCodePageItsBytesShow) {
  tmp_.Write("src/a.txt", "");
  const std::string cp1251 = "\xcf\xf0\xe8\xe2\xe5\xf2";  // "Привет"
  const std::string utf8 = "\xd0\x9f\xd1\x80\xd0\xb8\xd0\xb2\xd0\xb5\xd1\x82";
  auto project = [&](const std::string& word) {
    tmp_.Write("p.cxl", "[filepattern]\r\n" + word +
                            " <NAME>\r\n[source]\r\nT:\\src\r\n"
                            "[target]\r\nT:\\list.txt\r\n");
    return tmp_ / "p.cxl";
  };
  static const struct {
    bool utf8_project;
    const char* code_page;  // "" for none named
    bool utf8_list;
  } cases[] = {
      {false, "", false},
      {true, "", true},
      {false, "UTF-8", true},
      {true, "WINDOWS-1251", false},
      {false, "WINDOWS-1251", false},
  };
  for (const auto& c : cases) {
    Env env = DefaultEnv();
    env["CATALIX_CODEPAGE"] = c.code_page;
    env["LC_ALL"] = "C";
    const Outcome o = Run({"--quiet", project(c.utf8_project ? utf8 : cp1251)}, env);
    ASSERT_EQ(o.code, 0) << o.err;
    EXPECT_EQ(ReadFile(tmp_ / "list.txt"), CrLfLines({(c.utf8_list ? utf8 : cp1251) + " a"}))
        << c.utf8_project << " " << c.code_page;
  }
}

// ".." in a drive path stops at the drive's folder: a list named above it
// is written at the folder's top, never outside every drive.
TEST_F(CatalixRunTest, DotDotNeverLeavesADrive) {
  // The drive lies two levels down in the test's own folder, so that both
  // folders above it are the test's to check.
  tmp_.Write("up/o/src/a.txt", "");
  TJobSettings s = Job();
  s.startfrom = "O:\\..\\..\\src";
  s.singlename = "O:\\..\\..\\x.txt";
  Env env = DefaultEnv();
  env["CATALIX_DRIVES"] = "T=" + tmp_.path() + ";O=" + tmp_.path() + "/up/o";
  const Outcome o = Run({"--quiet", Project(s)}, env);
  ASSERT_EQ(o.code, 0) << o.err;
  EXPECT_EQ(ReadFile(tmp_ / "up/o/x.txt"), CrLfLines({"a.txt"}));
  EXPECT_FALSE(std::filesystem::exists(tmp_ / "up/x.txt"));
  EXPECT_FALSE(std::filesystem::exists(tmp_ / "x.txt"));
}

// A failure names what failed: the list or directory by its host path, with
// a missing drive or folder as the cause where that is it. A list that was
// there before is named as left as it was; one that was not, is not.
TEST_F(CatalixRunTest, FailuresExitWith1AndNameWhatFailed) {
  tmp_.Write("src/a.txt", "");
  TJobSettings bad_counter = Job();
  bad_counter.cntstart = "abc";
  TJobSettings missing_source = Job();
  missing_source.startfrom = "T:\\nowhere";
  TJobSettings missing_target_dir = Job();
  missing_target_dir.singlename = "T:\\nowhere\\list.txt";
  TJobSettings unmapped_target = Job();
  unmapped_target.singlename = "O:\\l.txt";
  TJobSettings unmapped_source = Job();
  unmapped_source.startfrom = "Q:\\music";
  const std::string nowhere = tmp_ / "nowhere";
  const std::string left = "catalix-run: list " + tmp_ / "list.txt" + " is left as it was\n";
  const struct {
    const TJobSettings* job;
    bool old_list;
    std::string err;
  } cases[] = {
      {&bad_counter, true, "catalix-run: 'abc' is not a valid integer value.\n" + left},
      {&bad_counter, false, "catalix-run: 'abc' is not a valid integer value.\n"},
      {&missing_source, true,
       "catalix-run: directory " + nowhere + ": folder " + nowhere + " does not exist\n" + left},
      {&missing_source, false,
       "catalix-run: directory " + nowhere + ": folder " + nowhere + " does not exist\n"},
      {&missing_target_dir, false,
       "catalix-run: list " + nowhere + "/list.txt: folder " + nowhere + " does not exist\n"},
      {&unmapped_target, false,
       "catalix-run: list O:\\l.txt: drive O is not mapped (CATALIX_DRIVES)\n"},
      {&unmapped_source, true,
       "catalix-run: directory Q:\\music: drive Q is not mapped (CATALIX_DRIVES)\n" + left},
  };
  for (const auto& c : cases) {
    if (c.old_list)
      tmp_.Write("list.txt", "old");
    else
      fs::remove(tmp_ / "list.txt");
    const Outcome o = Run({Project(*c.job)});
    EXPECT_EQ(o.code, 1);
    EXPECT_EQ(o.err, c.err);
  }
  // With the map given by --drives, the message names that option.
  const Outcome o = Run({"--drives", "T=" + tmp_.path(), Project(unmapped_target)}, {});
  EXPECT_EQ(o.err, "catalix-run: list O:\\l.txt: drive O is not mapped (--drives)\n");
}

TEST_F(CatalixRunTest, AnUnreadableStartDirectoryEndsWithAccessDenied) {
  tmp_.Write("src/a.txt", "");
  tmp_.Write("list.txt", "old");
  const std::string project = Project(Job());
  fs::permissions(tmp_.path(), fs::perms::all);  // the list may be written by anyone
  fs::permissions(tmp_ / "src", fs::perms::none);
  // Root reads through permission bits: the run drops to the rights of "nobody".
  const int code = Wait(Start({project}, DefaultEnv(), io_ / "out", io_ / "err", -1, true));
  EXPECT_EQ(code, 1);
  EXPECT_EQ(ReadFile(io_ / "err"),
            "catalix-run: directory " + tmp_ / "src" + ": File access denied.\n" +
                "catalix-run: list " + tmp_ / "list.txt" + " is left as it was\n");
  EXPECT_EQ(ReadFile(tmp_ / "list.txt"), "old");
}

TEST_F(CatalixRunTest, ALoadingFailureSavesAndRunsNothing) {
  const Outcome missing = Run({"--save", tmp_ / "saved.cxl", tmp_ / "missing.cxl"});
  EXPECT_EQ(missing.code, 1);
  EXPECT_EQ(missing.err, "catalix-run: " + tmp_ / "missing.cxl" + ": File not found.\n");
  tmp_.Write("bad.cxl", "[tree]\r\n0\r\n1\r\n0\r\n1\r\n0\r\n0\r\nlots\r\n");
  const Outcome bad = Run({"--save", tmp_ / "saved.cxl", tmp_ / "bad.cxl"});
  EXPECT_EQ(bad.code, 1);
  EXPECT_EQ(bad.err,
            "catalix-run: " + tmp_ / "bad.cxl" + ": 'lots' is not a valid integer value.\n");
  EXPECT_FALSE(fs::exists(tmp_ / "saved.cxl"));
  // A save into a folder that is not there names the file.
  tmp_.Write("empty.cxl", "");
  const Outcome save = Run({"--no-run", "--save", tmp_ / "no/saved.cxl", tmp_ / "empty.cxl"});
  EXPECT_EQ(save.code, 1);
  EXPECT_EQ(save.err, "catalix-run: " + tmp_ / "no/saved.cxl" + ": folder " + tmp_ / "no" +
                          " does not exist\n");
}

// The project file and --save are files of this machine: they need no drive.
TEST_F(CatalixRunTest, TheProjectAndTheSaveLieOutsideEveryDrive) {
  tmp_.Write("share/src/a.txt", "");
  TJobSettings s = Job();
  s.startfrom = "Z:\\src";
  s.singlename = "Z:\\list.txt";
  SaveProject(fs_, s, "T:\\jobs.cxl");
  Env env = DefaultEnv();
  env["CATALIX_DRIVES"] = "Z=" + tmp_ / "share";  // the project lies on no drive
  const Outcome o = Run({"--save", tmp_ / "saved.cxl", tmp_ / "jobs.cxl"}, env);
  EXPECT_EQ(o.code, 0) << o.err;
  EXPECT_EQ(ReadFile(tmp_ / "share/list.txt"), CrLfLines({"a.txt"}));
  EXPECT_EQ(ReadFile(tmp_ / "saved.cxl"), ReadFile(tmp_ / "jobs.cxl"));
}

TEST_F(CatalixRunTest, VersionDrivesAndCodePageOptions) {
  const Outcome version = Run({"--version"});
  EXPECT_EQ(version.code, 0);
  EXPECT_EQ(version.out, "catalix-run 4.1\n");
  EXPECT_EQ(version.err, "");

  // --drives and --codepage take the place of the variables, which here say
  // something else.
  tmp_.Write("src/\xd1\x8f.txt", "");  // "я"
  const std::string project = Project(Job());
  Env env = DefaultEnv();
  env["CATALIX_DRIVES"] = "T=/nonexistent";
  env["CATALIX_CODEPAGE"] = "WINDOWS-1252";
  const Outcome run =
      Run({"--drives=T=" + tmp_.path(), "--codepage", "KOI8-R", "--quiet", project}, env);
  EXPECT_EQ(run.code, 0) << run.err;
  EXPECT_EQ(ReadFile(tmp_ / "list.txt"), CrLfLines({"\xd1.txt"}));  // "я" in KOI8-R

  const Outcome bad_page = Run({"--codepage", "NO-SUCH-PAGE", project});
  EXPECT_EQ(bad_page.code, 1);
  EXPECT_EQ(bad_page.err, "catalix-run: --codepage: Unknown code page 'NO-SUCH-PAGE'\n");
  const Outcome bad_map = Run({"--drives", "T=relative", project});
  EXPECT_EQ(bad_map.code, 1);
  EXPECT_EQ(bad_map.err.rfind("catalix-run: --drives: ", 0), 0u) << bad_map.err;
}

TEST_F(CatalixRunTest, SavingTheDefaultsGivesTheFreshProject) {
  tmp_.Write("empty.cxl", "");
  const Outcome o = Run({"--no-run", "--save", tmp_ / "defaults.cxl", tmp_ / "empty.cxl"});
  EXPECT_EQ(o.code, 0);
  EXPECT_EQ(o.err, "");
  // An empty project names no line end and no order: the lists keep CR LF
  // and the name order, as every project of the Windows-1251 program does.
  TJobSettings loaded;
  loaded.crlf = true;
  loaded.order = "name";
  StringWriter expected;
  WriteProject(loaded, expected);
  EXPECT_EQ(ReadFile(tmp_ / "defaults.cxl"), expected.text);
}

TEST_F(CatalixRunTest, SourceAndOutputAreMappedAndSavedWithTheJob) {
  tmp_.Write("music/a.mp3", "");
  TJobSettings s = Job();
  s.startfrom = "T:\\elsewhere";
  s.filebox1 = {"<DRIVE>:<PATH>\\<NAME>.<EXT>"};
  const Outcome o = Run({"--source", tmp_ / "music/", "--output", tmp_ / "out/../l.txt", "--save",
                         tmp_ / "effective.cxl", "--quiet", Project(s)});
  EXPECT_EQ(o.code, 0) << o.err;
  EXPECT_EQ(o.err, "");
  EXPECT_EQ(ReadFile(tmp_ / "l.txt"), CrLfLines({"T:\\music\\a.mp3"}));
  const std::string saved = ReadFile(tmp_ / "effective.cxl");
  EXPECT_NE(saved.find("[source]\r\nT:\\music\r\n[target]\r\nT:\\l.txt\r\n"), std::string::npos)
      << saved;

  // The drive root given as the source becomes "T:" alone.
  const Outcome root = Run({"--source", tmp_.path() + "/", "--no-run", "--save", tmp_ / "root.cxl",
                            tmp_ / "effective.cxl"});
  EXPECT_EQ(root.code, 0) << root.err;
  EXPECT_NE(ReadFile(tmp_ / "root.cxl").find("[source]\r\nT:\r\n"), std::string::npos);
}

// A job given by options alone, or by a project with options on top: the
// options win, a list setting named on the command line is made of its
// values there, and without a project or --output the list goes to
// standard output.
TEST_F(CatalixRunTest, OptionsGiveAJobOrChangeTheProject) {
  tmp_.Write("src/a.txt", "1");
  tmp_.Write("src/b.mp3", "22");
  tmp_.Write("src/sub/c.txt", "333");
  TJobSettings s = Job();
  s.titlememo = {"project title"};
  const std::string project = Project(s);
  const std::string src = tmp_ / "src";
  static const char* const kNoList = nullptr;
  const struct {
    std::vector<std::string> args;
    const char* out;   // standard output
    const char* list;  // T:\list.txt afterwards; nullptr: not there
  } cases[] = {
      // A job without a project is a fresh one: LF line ends, unless it says otherwise.
      {{"--set", "filebox1=<NAME>.<EXT>", "--output", "-", src}, "a.txt\nb.mp3\n", kNoList},
      {{"-f", "<NAME>", "--set", "crlf=1", src}, "a\r\nb\r\n", kNoList},
      {{"-f", "<NAME>", "-i", "*.txt", "--set", "indent=0", "-rd", "[<PATH>]", src},
       "[/src]\na\n[/src/sub]\nc\n", kNoList},
      {{"-t", "one\ntwo", "-F", "", "-f", "<NAME>", src}, "one\ntwo\na\nb\n", kNoList},
      // A second file template serves the second level.
      {{"-f", "<NAME>", "--set", "filebox1=<SIZE>", "--set", "indent=0", "-r", src},
       "\na\nb\n\n3\n", kNoList},
      {{"-x", "b", "-f", "<NAME>", "--output", tmp_ / "list.txt", src}, "", "a\n"},
      // Totals in the title, on standard output too.
      {{"-t", "<FILES> files, <BYTES> bytes", "-F", "<FILES>", "-f", "<NAME>", "-r", "--set",
        "dirlines=0", "--set", "indent=0", "-o-", src},
       "3 files, 6 bytes\na\nb\nc\n3\n", kNoList},
      // A project: its list file, unless the options name another.
      {{project}, "", "project title\r\na.txt\r\nb.mp3\r\n"},
      {{project, "-t", "mine", "-i", "*.mp3"}, "", "mine\r\nb.mp3\r\n"},
      {{project, "--set", "titlememo=", "-o-"}, "a.txt\r\nb.mp3\r\n", kNoList},
  };
  for (const auto& c : cases) {
    fs::remove(tmp_ / "list.txt");
    const Outcome o = Run(c.args);
    EXPECT_EQ(o.code, 0) << o.err;
    EXPECT_EQ(o.out, c.out) << c.args.front();
    if (c.list)
      EXPECT_EQ(ReadFile(tmp_ / "list.txt"), c.list) << c.args.front();
    else
      EXPECT_FALSE(fs::exists(tmp_ / "list.txt")) << c.args.front();
    // One line sums the run up.
    EXPECT_EQ(o.err.rfind("catalix-run: ", 0), 0u) << o.err;
    EXPECT_NE(o.err.find(" list, "), std::string::npos) << o.err;
  }

  // --save writes the job the options made, which runs as it did.
  const Outcome saved = Run({"-qf", "<NAME>", "--no-run", "--save", tmp_ / "made.cxl", src});
  ASSERT_EQ(saved.code, 0) << saved.err;
  EXPECT_EQ(saved.err, "");
  const Outcome again = Run({"-q", "-o-", tmp_ / "made.cxl"});
  EXPECT_EQ(again.out, "a\nb\n") << again.err;
  EXPECT_EQ(again.err, "");
}

// A run that fails while it writes standard output says that the list there
// is incomplete, and claims no old list.
TEST_F(CatalixRunTest, AFailureOnStandardOutputSaysTheListIsIncomplete) {
  tmp_.Write("src/a.txt", "");
  tmp_.Write("src/b.txt", "");
  const Outcome o = Run({"-f", "<NAME> <COUNTER>", "--set", "cntstep=abc", tmp_ / "src"});
  EXPECT_EQ(o.code, 1);
  EXPECT_EQ(o.err,
            "catalix-run: 'abc' is not a valid integer value.\n"
            "catalix-run: the list on standard output is incomplete\n");

  // A reader that stops early ends the run as it ends find: by SIGPIPE,
  // with no word. The list is far longer than a pipe holds.
  for (int i = 0; i < 100; ++i) tmp_.Write("src/f" + std::to_string(i), "");
  const std::string command = "bash -c '" + ToolPath() + " -f \"<NAME>" +
                              std::string(100000, 'x') + "\" " + tmp_ / "src" + " 2>" +
                              io_ / "piped" + " | head -c 1 >/dev/null; exit ${PIPESTATUS[0]}'";
  const int status = std::system(command.c_str());
  EXPECT_EQ(WEXITSTATUS(status), 128 + SIGPIPE);
  EXPECT_EQ(ReadFile(io_ / "piped"), "");
}

// The line shows host paths; once it is cleared, one line sums the run up.
TEST_F(CatalixRunTest, OnATerminalAProgressLineIsDrawnAndClearedAtTheEnd) {
  for (int i = 0; i < 5; ++i) tmp_.Write("src/f" + std::to_string(i), "");
  const std::string project = Project(Job());
  for (const bool quiet : {false, true}) {
    std::vector<std::string> args{project};
    if (quiet) args.insert(args.begin(), "--quiet");
    std::string shown;
    EXPECT_EQ(RunOnTerminal(args, shown), 0);
    if (quiet) {
      EXPECT_EQ(shown, "");
    } else {
      EXPECT_EQ(shown.rfind("\r\x1b[K0 entries  " + tmp_ / "src/f0", 0), 0u) << shown;
      const size_t cleared = shown.rfind("\r\x1b[K");
      ASSERT_NE(cleared, std::string::npos) << shown;
      const std::string done = shown.substr(cleared + 4);
      EXPECT_EQ(done.rfind("catalix-run: 5 files in 1 folder, 1 list, ", 0), 0u) << done;
      EXPECT_TRUE(done.ends_with(" s\r\n")) << done;
    }
  }
  EXPECT_EQ(ReadFile(tmp_ / "list.txt"), CrLfLines({"f0.", "f1.", "f2.", "f3.", "f4."}));
}

// A run that fails once the progress line is drawn clears the line before
// the message, so the message stands alone on the terminal.
TEST_F(CatalixRunTest, AFailureClearsTheProgressLineFirst) {
  tmp_.Write("src/a.txt", "");
  TJobSettings s = Job();
  s.cntstep = "abc";  // fails after the first file was shown
  const std::string project = Project(s);
  std::string shown;
  EXPECT_EQ(RunOnTerminal({project}, shown), 1);
  EXPECT_EQ(shown, "\r\x1b[K0 entries  " + tmp_ / "src/a.txt" +
                       "\r\x1b[Kcatalix-run: 'abc' is not a valid integer value.\r\n");
}

// Starts a run whose <CUTTEXT> reads a sparse file of 1 TiB that holds no
// marker, and waits until it has the file open (its list begun before it)
// and a little more: it reads then. Returns the process, or -1 (with the test
// failed) when the run never gets there.
pid_t StartLongRead(const TestTempDir& tmp, const std::string& project, const Env& env,
                    const TestTempDir& io) {
  const pid_t pid = Start({project}, env, io / "out", io / "err");
  const fs::path huge = tmp / "src/huge.txt";
  const fs::path fds = "/proc/" + std::to_string(pid) + "/fd";
  for (int i = 0; i < 1000; ++i) {
    std::error_code ec;
    for (const auto& e : fs::directory_iterator(fds, ec))
      if (fs::read_symlink(e.path(), ec) == huge) {
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
        return pid;
      }
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  ::kill(pid, SIGKILL);
  Wait(pid);
  ADD_FAILURE() << "the run did not begin its list";
  return -1;
}

class CatalixRunLongReadTest : public CatalixRunTest {
 protected:
  CatalixRunLongReadTest() {
    tmp_.Write("list.txt", "old");
    tmp_.Write("src/huge.txt", "");
    fs::resize_file(tmp_ / "src/huge.txt", int64_t{1} << 40);
    TJobSettings s = Job();
    s.filebox1 = {"<NAME> <CUTTEXT>"};
    s.titlememo = {"title"};  // differs from the old list: the copy is begun before the read
    s.cutstart = "<start>";
    s.cutend = "<end>";
    project_ = Project(s);
  }
  // Whether the list's folder holds the list, the project and src only.
  bool NoCopyLeft() const {
    return std::distance(fs::directory_iterator(tmp_.path()), fs::directory_iterator()) == 3;
  }
  std::string project_;
};

// Ctrl-C stops even a long read at once; the list is left as it was.
TEST_F(CatalixRunLongReadTest, AnInterruptCancelsTheRunAndLeavesTheList) {
  static const struct {
    int signal;
    int code;
    const char* said;
  } cases[] = {
      {SIGINT, 130, "catalix-run: run cancelled by Ctrl-C\n"},
      {SIGTERM, 143, "catalix-run: run cancelled by SIGTERM\n"},
  };
  for (const auto& c : cases) {
    const pid_t pid = StartLongRead(tmp_, project_, DefaultEnv(), io_);
    if (pid < 0) return;
    const auto sent = std::chrono::steady_clock::now();
    ASSERT_EQ(::kill(pid, c.signal), 0);
    EXPECT_EQ(Wait(pid), c.code);
    // Reading the whole file would take minutes.
    EXPECT_LT(std::chrono::steady_clock::now() - sent, std::chrono::seconds(10));
    EXPECT_EQ(ReadFile(tmp_ / "list.txt"), "old");
    EXPECT_EQ(ReadFile(io_ / "err"),
              c.said + ("catalix-run: list " + tmp_ / "list.txt" + " is left as it was\n"));
    EXPECT_TRUE(NoCopyLeft());
  }
}

// A killed run leaves the old list whole; a hidden copy it may leave is never
// listed by the next run, which replaces the list.
TEST_F(CatalixRunLongReadTest, AKilledRunLeavesTheOldList) {
  const pid_t pid = StartLongRead(tmp_, project_, DefaultEnv(), io_);
  if (pid < 0) return;
  ASSERT_EQ(::kill(pid, SIGKILL), 0);
  EXPECT_EQ(Wait(pid), -1);
  EXPECT_EQ(ReadFile(tmp_ / "list.txt"), "old");
  fs::remove(tmp_ / "src/huge.txt");
  tmp_.Write("src/a.txt", "");
  TJobSettings s = Job();
  s.filebox1 = {"<NAME>.<EXT>"};
  s.singlename = "T:\\src\\list.txt";
  s.startfrom = "T:\\";
  // The folder the killed run wrote in holds no copy of its list.
  EXPECT_EQ(Run({Project(s)}).code, 0);
  EXPECT_EQ(ReadFile(tmp_ / "src/list.txt"), "job.cxl\r\nlist.txt\r\n");
}

// Nothing a hostile tree holds makes a run wait: a FIFO or /dev/zero as the
// project, a FIFO or a link as the single list (the run ends naming it, the
// file behind the link intact), links to files of /proc read for <CUTTEXT>
// and MP3 tags (they give nothing).
TEST_F(CatalixRunTest, FifosDevicesAndProcFilesFinishAtOnce) {
  ASSERT_EQ(::mkfifo((tmp_ / "fifo.cxl").c_str(), 0644), 0);
  fs::create_symlink("/dev/zero", tmp_ / "zero.cxl");
  EXPECT_EQ(Run({tmp_ / "fifo.cxl"}).err,
            "catalix-run: " + (tmp_ / "fifo.cxl") + ": A FIFO, not a regular file.\n");
  EXPECT_EQ(Run({tmp_ / "zero.cxl"}).err,
            "catalix-run: " + (tmp_ / "zero.cxl") + ": A device, not a regular file.\n");

  tmp_.Write("src/a.txt", "<s>cut<e>");
  fs::create_symlink("/proc/self/pagemap", tmp_ / "src/pagemap.mp3");
  if (fs::exists("/proc/kmsg")) fs::create_symlink("/proc/kmsg", tmp_ / "src/kmsg.mp3");
  TJobSettings s = Job();
  s.filebox1 = {"<NAME>|<CUTTEXT>|<mp3TITLE>"};
  s.cutstart = "<s>";
  s.cutend = "<e>";
  const std::string project = Project(s);
  EXPECT_EQ(Run({project}).code, 0);
  EXPECT_EQ(ReadFile(tmp_ / "list.txt"), fs::exists("/proc/kmsg")
                                             ? "a|cut|\r\nkmsg||\r\npagemap||\r\n"
                                             : "a|cut|\r\npagemap||\r\n");

  TestTempDir outside;
  outside.Write("victim", "victim");
  fs::remove(tmp_ / "list.txt");
  ASSERT_EQ(::mkfifo((tmp_ / "list.txt").c_str(), 0644), 0);
  Outcome o = Run({project});
  EXPECT_EQ(o.code, 1);
  EXPECT_EQ(o.err, "catalix-run: list " + tmp_ / "list.txt" + ": A FIFO, not a regular file.\n");
  EXPECT_TRUE(fs::is_fifo(tmp_ / "list.txt"));
  fs::remove(tmp_ / "list.txt");
  fs::create_symlink(outside / "victim", tmp_ / "list.txt");
  o = Run({project});
  EXPECT_EQ(o.code, 1);
  EXPECT_EQ(o.err,
            "catalix-run: list " + tmp_ / "list.txt" + ": A symbolic link, not a regular file.\n");
  EXPECT_EQ(ReadFile(outside / "victim"), "victim");
}

// With a list per folder, a folder whose list cannot be written is left
// out: the run writes every other list and ends with exit 1 naming those
// left out. As root: nothing is written through a link, nothing created
// where a dangling link points.
TEST_F(CatalixRunTest, APerFolderRunLeavesOutTheListsItCannotWriteAndExitsWith1) {
  TestTempDir outside;
  outside.Write("victim", "victim");
  for (const char* f : {"a", "link/b", "dangling/c", "fifo/d", "dir/e"})
    tmp_.Write(std::string("site/") + f + ".txt", "");
  fs::create_symlink(outside / "victim", tmp_ / "site/link/index.txt");
  fs::create_symlink(outside / "created", tmp_ / "site/dangling/index.txt");
  ASSERT_EQ(::mkfifo((tmp_ / "site/fifo/index.txt").c_str(), 0644), 0);
  tmp_.MakeDir("site/dir/index.txt");
  TJobSettings s = Job();
  s.startfrom = "T:\\site";
  s.subdir = true;
  s.list4dir0 = false;
  s.list4dir1 = true;
  s.basename = "index.txt";
  s.dirbox1 = {"<PATH>"};
  s.indent = false;
  const Outcome o = Run({Project(s)});
  EXPECT_EQ(o.code, 1);
  const std::string site = tmp_ / "site";
  EXPECT_EQ(o.err, "catalix-run: list left out: " + site +
                       "/dangling/index.txt: A symbolic link, not a regular file.\n"
                       "catalix-run: list left out: " +
                       site + "/dir/index.txt: A folder, not a regular file.\n" +
                       "catalix-run: list left out: " + site +
                       "/fifo/index.txt: A FIFO, not a regular file.\n" +
                       "catalix-run: list left out: " + site +
                       "/link/index.txt: A symbolic link, not a regular file.\n");
  EXPECT_EQ(ReadFile(tmp_ / "site/index.txt"), "\\site\r\na.txt\r\n");
  EXPECT_EQ(ReadFile(outside / "victim"), "victim");
  EXPECT_FALSE(fs::exists(outside / "created"));
  EXPECT_TRUE(fs::is_fifo(tmp_ / "site/fifo/index.txt"));

  // A folder its user may not write to, for a run without root's rights.
  fs::remove_all(tmp_ / "site");
  tmp_.Write("site/a.txt", "");
  tmp_.Write("site/ro/b.txt", "");
  tmp_.Write("site/rw/c.txt", "");
  fs::permissions(tmp_.path(), fs::perms::all);
  fs::permissions(tmp_ / "site", fs::perms::all);
  fs::permissions(tmp_ / "site/rw", fs::perms::all);
  fs::permissions(tmp_ / "site/ro", fs::perms::owner_all | fs::perms::group_read |
                                        fs::perms::group_exec | fs::perms::others_read |
                                        fs::perms::others_exec);
  const std::string project = Project(s);
  EXPECT_EQ(Wait(Start({project}, DefaultEnv(), io_ / "out", io_ / "err", -1, true)), 1);
  EXPECT_EQ(ReadFile(io_ / "err"),
            "catalix-run: list left out: " + site + "/ro/index.txt: File access denied.\n");
  EXPECT_EQ(ReadFile(tmp_ / "site/index.txt"), "\\site\r\na.txt\r\n");
  EXPECT_EQ(ReadFile(tmp_ / "site/rw/index.txt"), "\\site\\rw\r\nc.txt\r\n");
}

// A tree whose lists stand in every state: site/index.txt as the run
// makes it, site/old/index.txt with other text, none in site/new, a FIFO in
// site/fifo's place.
class CatalixRunDryTest : public CatalixRunTest {
 protected:
  CatalixRunDryTest() {
    for (const char* f : {"a", "old/b", "new/c", "fifo/d"}) tmp_.Write(std::string("site/") + f, "");
    args_ = {"-q", "-e", "index.txt", "-f", "<NAME>", tmp_ / "site"};
    Run(args_);
    tmp_.Write("site/old/index.txt", "stale\r\n");
    fs::remove(tmp_ / "site/new/index.txt");
    fs::remove(tmp_ / "site/fifo/index.txt");
    ::mkfifo((tmp_ / "site/fifo/index.txt").c_str(), 0644);
  }
  std::vector<std::string> args_;
};

// A dry run writes nothing and says of every list what the run would do;
// a list it would leave out fails it as it would fail the run.
TEST_F(CatalixRunDryTest, ADryRunSaysWhatEachListWouldBecome) {
  std::vector<std::string> args = args_;
  args.insert(args.begin() + 1, "--dry-run");
  const Outcome o = Run(args);
  EXPECT_EQ(o.code, 1);
  EXPECT_EQ(o.out, "unchanged " + tmp_ / "site/index.txt" + "\n" + "new " + tmp_ /
                       "site/new/index.txt" + "\n" + "changed " + tmp_ / "site/old/index.txt" +
                       "\n");
  EXPECT_EQ(o.err, "catalix-run: list left out: " + tmp_ / "site/fifo/index.txt" +
                       ": A FIFO, not a regular file.\n");
  EXPECT_EQ(ReadFile(tmp_ / "site/old/index.txt"), "stale\r\n");
  EXPECT_FALSE(fs::exists(tmp_ / "site/new/index.txt"));
  EXPECT_EQ(std::distance(fs::directory_iterator(tmp_ / "site/old"), fs::directory_iterator()), 2);

  // Once run, every list it can write is unchanged.
  EXPECT_EQ(Run(args_).code, 1);
  fs::remove(tmp_ / "site/fifo/index.txt");
  const Outcome again = Run(args);
  EXPECT_EQ(again.code, 0) << again.err;
  EXPECT_EQ(again.out, "unchanged " + tmp_ / "site/index.txt" + "\nnew " + tmp_ /
                           "site/fifo/index.txt" + "\nunchanged " + tmp_ / "site/new/index.txt" +
                           "\nunchanged " + tmp_ / "site/old/index.txt" + "\n");
}

// What the real run refuses at a list's name, a dry run leaves out with the
// real run's words and exit code; a link even to the very list it would
// write.
TEST_F(CatalixRunDryTest, ADryRunLeavesOutWhatTheRunWouldRefuse) {
  const std::string list = tmp_ / "site/fifo/index.txt";
  const std::string same = tmp_ / "site/index.txt";
  static const struct {
    const char* what;
    void (*make)(const std::string& list, const std::string& same);
  } cases[] = {
      {"a link to a list with the same text",
       [](const std::string& at, const std::string& to) { fs::create_symlink(to, at); }},
      {"a dangling link",
       [](const std::string& at, const std::string& to) { fs::create_symlink(to + ".no", at); }},
      {"a folder", [](const std::string& at, const std::string&) { fs::create_directory(at); }},
      {"a FIFO", [](const std::string& at, const std::string&) { ::mkfifo(at.c_str(), 0644); }},
  };
  std::vector<std::string> dry = args_;
  dry.insert(dry.begin(), "-n");
  for (const auto& c : cases) {
    fs::remove(list);
    c.make(list, same);
    const Outcome would = Run(dry);
    EXPECT_EQ(would.err.rfind("catalix-run: list left out: " + list + ": ", 0), 0u)
        << c.what << ": " << would.err;
    EXPECT_EQ(would.out.find(list), std::string::npos) << c.what;
    const Outcome real = Run(args_);
    EXPECT_EQ(would.code, real.code) << c.what;
    EXPECT_EQ(would.err, real.err) << c.what;
  }
}

// The JSON report as Python's json module reads it: every field named in
// the manual page, the lists by their host paths.
TEST_F(CatalixRunDryTest, TheJsonReportReadsInPython) {
  tmp_.Write("site/new/\xe5\x86\x99.txt", "");  // a name WINDOWS-1251 cannot hold
  fs::create_directory_symlink(tmp_ / "site/old", tmp_ / "site/link");
  const std::string script = io_ / "read.py";
  {
    std::ofstream py(script);
    py << "import json, sys\n"
          "r = json.load(open(sys.argv[1]))\n"
          "print(sorted(r))\n"
          "print(r['version'], r['exit_code'], r['dry_run'], r['error'], r['files'],\n"
          "      r['folders'], r['code_page'], r['inexact_name_count'],\n"
          "      isinstance(r['seconds'], float))\n"
          "for l in r['lists']: print(l['change'], l['path'])\n"
          "for l in r['lists_left_out']: print('left out', l['path'], l['reason'])\n"
          "for n in r['inexact_names']: print('inexact', n)\n"
          "for p in r['passed_over']: print('passed over', p['path'], p['reason'])\n";
  }
  const std::string fields =
      "['code_page', 'dry_run', 'error', 'exit_code', 'files', 'folders', 'inexact_name_count', "
      "'inexact_names', 'lists', 'lists_left_out', 'passed_over', 'seconds', 'start_problems', "
      "'version']\n";
  const std::string site = tmp_ / "site";
  const std::string tail = "left out " + site + "/fifo/index.txt A FIFO, not a regular file.\n" +
                           "inexact " + site + "/new/\xe5\x86\x99.txt\n" + "passed over " + site +
                           "/link folder link\n";
  static const struct {
    bool dry;
    const char* summary;
    const char* changes[3];
  } cases[] = {
      {true, "1 1 True None 5 4 WINDOWS-1251 1 True\n", {"unchanged", "new", "changed"}},
      {false, "1 1 False None 5 4 WINDOWS-1251 1 True\n", {"written", "written", "written"}},
  };
  for (const auto& c : cases) {
    std::vector<std::string> args = args_;
    args.insert(args.begin(), {"--report-file", io_ / "report.json"});
    if (c.dry) args.insert(args.begin(), "-n");
    tmp_.Write("site/old/index.txt", "stale\r\n");
    fs::remove(tmp_ / "site/new/index.txt");
    const Outcome o = Run(args);
    EXPECT_EQ(o.code, 1);
    const std::string file = ReadFile(io_ / "report.json");
    EXPECT_EQ(file.substr(file.size() - 3), "\n}\n");  // LF, as on standard output
    EXPECT_EQ(file.find('\r'), std::string::npos);
    const std::string read = io_ / "read.out";
    ASSERT_EQ(std::system(("python3 " + script + " " + io_ / "report.json" + " > " + read).c_str()),
              0);
    EXPECT_EQ(ReadFile(read), fields + c.summary + c.changes[0] + " " + site + "/index.txt\n" +
                                  c.changes[1] + " " + site + "/new/index.txt\n" + c.changes[2] +
                                  " " + site + "/old/index.txt\n" + tail);
  }
  // The report's run wrote the lists as a run without it does.
  std::vector<std::string> dry = args_;
  dry.insert(dry.begin(), "-n");
  const std::string after = "\n" + Run(dry).out;
  EXPECT_EQ(after.find("\nchanged "), std::string::npos) << after;
  EXPECT_EQ(after.find("\nnew "), std::string::npos) << after;

  // On standard output, where a dry run's list of standard output is "-";
  // beside a list there, it is refused.
  const Outcome out = Run({"-n", "--json", "-f", "<NAME>", site});
  EXPECT_EQ(out.code, 0) << out.err;
  EXPECT_EQ(out.out.rfind("{\n  \"version\": 1,", 0), 0u) << out.out;
  EXPECT_NE(out.out.find("\"path\": \"-\",\n      \"change\": \"new\""), std::string::npos)
      << out.out;
  const Outcome both = Run({"--json", "-f", "<NAME>", site});
  EXPECT_EQ(both.code, 64);
}

// A full disk (a small tmpfs) fails the run and keeps the old list.
TEST_F(CatalixRunTest, AFullDiskKeepsTheOldList) {
  TestSmallDisk disk(64);
  if (!disk.mounted()) GTEST_SKIP() << "a tmpfs cannot be mounted here (needs root)";
  disk.dir().Write("list.txt", "old");
  tmp_.Write("src/a.txt", "");
  TJobSettings s = Job();
  s.singlename = "D:\\list.txt";
  s.titlememo.assign(1000, std::string(100, 't'));
  Env env = DefaultEnv();
  env["CATALIX_DRIVES"] = "T=" + tmp_.path() + ";D=" + disk.dir().path();
  const Outcome o = Run({Project(s)}, env);
  EXPECT_EQ(o.code, 1);
  EXPECT_EQ(o.err, "catalix-run: Disk full.\ncatalix-run: list " + disk.dir() / "list.txt" +
                       " is left as it was\n");
  EXPECT_EQ(ReadFile(disk.dir() / "list.txt"), "old");
  EXPECT_EQ(std::distance(fs::directory_iterator(disk.dir().path()), fs::directory_iterator()), 1);
}

// Two runs writing the same list at once, each from its own folder, leave
// the whole list of one of them. Each holds its list open a while: its
// <CUTTEXT> reads 1 GiB (of a sparse file) between the title and the end.
TEST_F(CatalixRunTest, TwoRunsAtOnceLeaveOneWholeList) {
  std::string expected[2];
  std::string projects[2];
  for (int r = 0; r < 2; ++r) {
    const std::string folder = r == 0 ? "a" : "bbb";
    tmp_.Write(folder + "/big.txt", "");
    fs::resize_file(tmp_ / (folder + "/big.txt"), int64_t{1} << 30);
    TJobSettings s = Job();
    s.startfrom = "T:\\" + folder;
    s.filebox1 = {"<NAME>.<EXT> <CUTTEXT>"};
    s.cutstart = "<start>";
    s.cutend = "<end>";
    // More than the writer's buffer, so that the title reaches the disk first.
    for (int i = 0; i < 10000; ++i) s.titlememo.push_back(folder + " title " + std::to_string(i));
    s.footermemo = {"footer " + folder};
    for (const std::string& line : s.titlememo) expected[r] += line + "\r\n";
    expected[r] += "big.txt \r\nfooter " + folder + "\r\n";
    SaveProject(fs_, s, "T:\\" + folder + ".cxl");
    projects[r] = tmp_ / (folder + ".cxl");
  }
  TestTempDir io2;
  const pid_t first = Start({projects[0]}, DefaultEnv(), io_ / "out", io_ / "err");
  // The second starts once the first has begun its list.
  for (int i = 0; i < 2000 &&
                  std::distance(fs::directory_iterator(tmp_.path()), fs::directory_iterator()) == 4;
       ++i)
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  const pid_t second = Start({projects[1]}, DefaultEnv(), io2 / "out", io2 / "err");
  EXPECT_EQ(Wait(first), 0);
  EXPECT_EQ(Wait(second), 0);
  const std::string list = ReadFile(tmp_ / "list.txt");
  EXPECT_TRUE(list == expected[0] || list == expected[1]) << list.size() << " bytes";
}

// Golden cases: tests/<case>/ holds project.cxl (its drive T is a copy of
// tree/), and expected/ the files the run must leave in T besides the tree.
TEST(CatalixRunGoldenTest, ListsMatchTheExpectedFilesByteForByte) {
  int cases = 0;
  for (const fs::directory_entry& dir : fs::directory_iterator(SourceDir() + "/tests")) {
    if (!fs::exists(dir.path() / "project.cxl")) continue;
    ++cases;
    SCOPED_TRACE(dir.path().filename().string());
    TestTempDir work, io;
    if (fs::exists(dir.path() / "tree"))
      fs::copy(dir.path() / "tree", work / "tree", fs::copy_options::recursive);
    const Env env{{"CATALIX_DRIVES", "T=" + work.path()},
                  {"CATALIX_CODEPAGE", "WINDOWS-1251"},
                  {"TZ", "UTC"}};
    const int code = Wait(
        Start({"--quiet", (dir.path() / "project.cxl").string()}, env, io / "out", io / "err"));
    EXPECT_EQ(code, 0) << ReadFile(io / "err");

    const fs::path expected = dir.path() / "expected";
    for (const auto& e : fs::recursive_directory_iterator(expected)) {
      if (!e.is_regular_file()) continue;
      const fs::path rel = fs::relative(e.path(), expected);
      EXPECT_EQ(ReadFile(work / rel.string()), ReadFile(e.path())) << rel;
    }
    for (const auto& e : fs::recursive_directory_iterator(work.path())) {
      const fs::path rel = fs::relative(e.path(), work.path());
      const bool from_tree = *rel.begin() == "tree" && fs::exists(dir.path() / rel);
      if (e.is_regular_file() && !from_tree && !fs::exists(expected / rel))
        ADD_FAILURE() << "unexpected file " << rel;
    }
  }
  EXPECT_GT(cases, 0);
}

// The examples of the README, run on the sample tree in the default mode of
// a Linux desktop: the locale's UTF-8.
TEST(CatalixRunExamplesTest, TheFiveJobsGiveTheirLists) {
  TestTempDir work, io;
  const std::string make =
      SourceDir() + "/examples/make-sample-tree " + work.path() + " > /dev/null";
  ASSERT_EQ(std::system(make.c_str()), 0);
  const Env env{{"CATALIX_DRIVES", "S=" + work / "sample"},
                {"CATALIX_CODEPAGE", ""},
                {"LC_ALL", "C.UTF-8"},
                {"TZ", "UTC"}};
  const std::string examples = SourceDir() + "/examples/";
  const std::string sample = work / "sample";
  static const struct {
    const char* project;
    const char* source;
    const char* output;  // nullptr: lists in every directory
  } jobs[] = {
      {"file-list.cxl", "", "files.txt"},           {"html-index.cxl", "", nullptr},
      {"gallery.cxl", "/pictures", "gallery.html"}, {"mp3-playlist.cxl", "/music", "playlist.txt"},
      {"playlist.cxl", "/music", "playlist.m3u8"},
  };
  for (const auto& job : jobs) {
    std::vector<std::string> args{"--source", sample + job.source};
    if (job.output) args.insert(args.end(), {"--output", work / job.output});
    args.push_back(examples + job.project);
    EXPECT_EQ(Wait(Start(args, env, io / "out", io / "err")), 0)
        << job.project << ": " << ReadFile(io / "err");
  }
  const fs::path expected = SourceDir() + "/tests/examples";
  int lists = 0;
  for (const auto& e : fs::recursive_directory_iterator(expected)) {
    if (!e.is_regular_file()) continue;
    ++lists;
    const fs::path rel = fs::relative(e.path(), expected);
    EXPECT_EQ(ReadFile(work / rel.string()), ReadFile(e.path())) << rel;
  }
  EXPECT_EQ(lists, 4 + 12);  // four lists, twelve index.html (one per directory)
}

// The examples declare the charset they are written in, in either code page:
// in Windows-1251 the pages say so and hold its bytes ("Отпуск").
TEST(CatalixRunExamplesTest, ListsDeclareTheCharsetTheyAreWrittenIn) {
  TestTempDir work, io;
  const std::string make =
      SourceDir() + "/examples/make-sample-tree " + work.path() + " > /dev/null";
  ASSERT_EQ(std::system(make.c_str()), 0);
  const Env env{{"CATALIX_DRIVES", "S=" + work / "sample"}, {"CATALIX_CODEPAGE", ""}, {"TZ", "UTC"}};
  const std::string examples = SourceDir() + "/examples/";
  const std::string pictures = work / "sample/pictures";
  for (const char* code_page : {"UTF-8", "WINDOWS-1251"}) {
    const std::vector<std::vector<std::string>> jobs = {
        {"--source", pictures, "--output", work / "gallery.html", examples + "gallery.cxl"},
        {"--source", pictures, examples + "html-index.cxl"},
        {"--source", work / "sample/music", "--output", work / "list.m3u8",
         examples + "playlist.cxl"}};
    for (std::vector<std::string> args : jobs) {
      args.insert(args.begin(), {"--codepage", code_page});
      ASSERT_EQ(Wait(Start(args, env, io / "out", io / "err")), 0) << ReadFile(io / "err");
    }
    const bool utf8 = std::string(code_page) == "UTF-8";
    const std::string charset = utf8 ? "utf-8" : "windows-1251";
    const std::string holiday = utf8 ? "\xD0\x9E\xD1\x82\xD0\xBF\xD1\x83\xD1\x81\xD0\xBA"
                                     : "\xCE\xF2\xEF\xF3\xF1\xEA";
    for (const std::string& page :
         {work / "gallery.html",
          pictures + "/\xD0\x9E\xD1\x82\xD0\xBF\xD1\x83\xD1\x81\xD0\xBA/index.html"}) {
      const std::string text = ReadFile(page);
      EXPECT_NE(text.find("<meta charset=\"" + charset + "\">"), std::string::npos) << page;
      EXPECT_NE(text.find(holiday), std::string::npos) << page << " in " << code_page;
    }
    EXPECT_NE(ReadFile(work / "list.m3u8").find("#EXTENC:" + charset + "\r\n"), std::string::npos);
  }
}

// Names made of markup and tags, as a user of a shared tree would choose
// them: the plain list shows them as typed, the HTML index escapes them, so
// no name becomes an element or a tag.
TEST(CatalixRunExamplesTest, HostileNamesStayText) {
  TestTempDir work, io;
  const std::string img = "\"><img src=x onerror=alert(1)>";
  work.Write("site/" + img + ".txt", "x");
  work.Write("site/<SIZE>.txt", "12345");
  work.Write("site/!<NAME>!.txt", "");
  work.Write("site/<b>d/x.txt", "");
  const Env env{{"CATALIX_DRIVES", "S=" + work / "site"}, {"CATALIX_CODEPAGE", ""}, {"TZ", "UTC"}};
  const std::string examples = SourceDir() + "/examples/";
  for (const std::vector<std::string>& args :
       {std::vector<std::string>{"--source", work / "site", examples + "html-index.cxl"},
        std::vector<std::string>{"--source", work / "site", "--output", work / "files.txt",
                                 examples + "file-list.cxl"}})
    ASSERT_EQ(Wait(Start(args, env, io / "out", io / "err")), 0) << ReadFile(io / "err");

  const std::string files = ReadFile(work / "files.txt");
  for (const std::string& name :
       {img + ".txt", std::string("<SIZE>.txt"), std::string("!<NAME>!.txt")})
    EXPECT_NE(files.find(" " + name + " "), std::string::npos) << name << "\n" << files;

  const std::string index = ReadFile(work / "site/index.html");
  // The links are URL-encoded and their texts HTML-escaped as a whole.
  EXPECT_NE(index.find("<a href=\"%22%3E%3Cimg%20src%3Dx%20onerror%3Dalert%281%29%3E.txt\">"
                       "&quot;&gt;&lt;img src=x onerror=alert(1)&gt;.txt</a>"),
            std::string::npos)
      << index;
  EXPECT_NE(index.find(">&lt;SIZE&gt;.txt</a> (5 bytes"), std::string::npos) << index;
  EXPECT_NE(index.find(">!&lt;NAME&gt;!.txt</a>"), std::string::npos) << index;
  EXPECT_EQ(index.find("<img"), std::string::npos) << index;
  const std::string sub = ReadFile(work / "site/<b>d/index.html");
  EXPECT_NE(sub.find("<h1>/&lt;b&gt;d/</h1>"), std::string::npos) << sub;
  // A title holds text only, and a name can hold no "/" to end it.
  EXPECT_NE(sub.find("<title><b>d</title>"), std::string::npos) << sub;
}

// A run removes the stale hidden copies that killed runs of older builds
// left beside the lists it writes in the folders it lists: a list in every
// folder, on one thread and on several, and a common list inside the tree.
// A dry run writes no list and removes nothing.
TEST_F(CatalixRunTest, AListTakesItsStaleCopiesAway) {
  const struct {
    std::vector<std::string> job;
    std::vector<std::string> copies;
  } cases[] = {
      {{"-e", "index.txt"}, {"src/.index.txt.0123abcd~", "src/sub/.index.txt.89abcdef~"}},
      {{"-r", "-o", tmp_ / "src/all.txt"}, {"src/.all.txt.0123abcd~"}},
  };
  tmp_.Write("src/a.txt", "");
  tmp_.Write("src/sub/b.txt", "");
  for (const auto& c : cases) {
    SCOPED_TRACE(c.job[0]);
    const auto make_copies = [&] {
      for (const std::string& copy : c.copies) {
        tmp_.Write(copy, "old copy");
        fs::last_write_time(tmp_ / copy, fs::file_time_type::clock::now() - std::chrono::hours(48));
      }
    };
    const auto run = [&](std::vector<std::string> args) {
      args.insert(args.end(), c.job.begin(), c.job.end());
      args.insert(args.end(), {"-f", "<NAME>", tmp_ / "src"});
      return Run(args);
    };
    make_copies();
    const Outcome dry = run({"--dry-run"});
    EXPECT_EQ(dry.code, 0) << dry.err;
    for (const std::string& copy : c.copies) EXPECT_TRUE(fs::exists(tmp_ / copy)) << copy;
    for (const char* jobs : {"1", "4"}) {
      SCOPED_TRACE(jobs);
      make_copies();
      const Outcome written = run({"--jobs", jobs});
      EXPECT_EQ(written.code, 0) << written.err;
      for (const std::string& copy : c.copies) EXPECT_FALSE(fs::exists(tmp_ / copy)) << copy;
    }
  }
}

// A real file system that fails as a failing disk does: a FUSE view of a
// folder (testing/failing_fs) whose one file's reads, one folder's listing
// and one entry's stat fail with EIO. It runs where /dev/fuse can be used
// (as root, or in a container given the device); elsewhere the test fails
// and says why.
class FailingDiskTest : public CatalixRunTest {
 protected:
  void SetUp() override {
    for (const char* name :
         {"a.txt", "broken.txt", "gone.txt", "sub/d.txt", "locked/e.txt", "z/f.txt"})
      tmp_.Write("real/" + std::string(name), std::string(1, fs::path(name).filename().c_str()[0]));
    tmp_.MakeDir("mnt");
    mount_.emplace(FailingFsPath(), tmp_ / "real", mount_point_,
                   "eio_read=/broken.txt,eio_list=/locked,eio_stat=/gone.txt");
    ASSERT_TRUE(mount_->mounted()) << mount_->error();
  }
  void TearDown() override { mount_.reset(); }

  const std::string mount_point_ = tmp_ / "mnt";
  std::optional<TestFuseMount> mount_;
};

// A file whose read fails, a folder whose listing fails and an entry whose
// stat fails are each named with their host path and the system's reason;
// everything else is listed, in a common list and in a list in every
// folder (written into the failing file system), and the run exits 1.
TEST_F(FailingDiskTest, WhatFailsWithAnIoErrorIsNamedAndTheRestListed) {
  const std::string named = "catalix-run: " + mount_point_ +
                            "/broken.txt: file passed over, it cannot be read: Input/output "
                            "error.\n"
                            "catalix-run: " +
                            mount_point_ +
                            "/gone.txt: file passed over, it cannot be read: Input/output error.\n"
                            "catalix-run: " +
                            mount_point_ +
                            "/locked: folder passed over, it cannot be read: Input/output error.\n";
  const std::string a = "a.txt ca978112ca1bbdcafac231b39a23dc4da786eff8147c4e72b9807785afee48bb";
  const std::string d = "d.txt 18ac3e7343f016890c510e93f935261169d9e3f565436429830faf0934f4f8e4";
  const std::string f = "f.txt 252f10c83610ebca1a059c0bae8255eba2f95be4d1d7bcfa89d7248a82d9f111";

  // The drive T is the temporary folder: the paths of the lists start there.
  const std::vector<std::string> job = {"--set",  "indent=0", "-d",
                                        "<PATH>", "-f",       "<NAME>.<EXT> <SHA256>"};
  std::vector<std::string> args = job;
  args.insert(args.end(), {"-r", "-o", tmp_ / "list.txt", mount_point_});
  const Outcome common = Run(args);
  EXPECT_EQ(common.code, 1);
  EXPECT_EQ(common.err, named);
  EXPECT_EQ(ReadFile(tmp_ / "list.txt"),
            "/mnt\n" + a + "\n/mnt/sub\n" + d + "\n/mnt/z\n" + f + "\n");

  args = job;
  args.insert(args.end(), {"-e", "index.txt", mount_point_});
  const Outcome each = Run(args);
  EXPECT_EQ(each.code, 1);
  EXPECT_EQ(each.err, named);
  EXPECT_EQ(ReadFile(mount_point_ + "/index.txt"), "/mnt\n" + a + "\n");
  EXPECT_EQ(ReadFile(mount_point_ + "/sub/index.txt"), "/mnt/sub\n" + d + "\n");
  EXPECT_EQ(ReadFile(mount_point_ + "/z/index.txt"), "/mnt/z\n" + f + "\n");
  EXPECT_FALSE(fs::exists(tmp_ / "real/locked/index.txt"));
}

// A FUSE file system that numbers its folders itself and gives a folder a
// new number on every look (as sshfs does once the kernel has forgotten it):
// nothing changes while the run works, so a common list and a list in every
// folder hold everything and the run exits 0.
TEST_F(CatalixRunTest, FoldersRenumberedByTheirFileSystemAreListedAsTheyAre) {
  for (const char* name : {"a.txt", "sub/b.txt", "sub/deep/c.txt", "z/d.txt"})
    tmp_.Write("real/" + std::string(name), "x");
  tmp_.MakeDir("mnt");
  const std::string mount_point = tmp_ / "mnt";
  const TestFuseMount mount(FailingFsPath(), tmp_ / "real", mount_point, "renumber_dirs");
  ASSERT_TRUE(mount.mounted()) << mount.error();
  auto number = [&] {
    struct stat st {};
    EXPECT_EQ(::stat((mount_point + "/sub").c_str(), &st), 0);
    return st.st_ino;
  };
  ASSERT_NE(number(), number()) << "the mount does not renumber its folders";

  const std::vector<std::string> job = {"--quiet", "--set", "indent=0",    "-d",
                                        "<PATH>",  "-f",    "<NAME>.<EXT>"};
  std::vector<std::string> args = job;
  args.insert(args.end(), {"-r", "-o", tmp_ / "list.txt", mount_point});
  const Outcome common = Run(args);
  EXPECT_EQ(common.code, 0) << common.err;
  EXPECT_EQ(common.err, "");
  EXPECT_EQ(ReadFile(tmp_ / "list.txt"),
            "/mnt\na.txt\n/mnt/sub\nb.txt\n/mnt/sub/deep\nc.txt\n/mnt/z\nd.txt\n");

  args = job;
  args.insert(args.end(), {"-e", "index.txt", mount_point});
  const Outcome each = Run(args);
  EXPECT_EQ(each.code, 0) << each.err;
  EXPECT_EQ(each.err, "");
  EXPECT_EQ(ReadFile(mount_point + "/index.txt"), "/mnt\na.txt\n");
  EXPECT_EQ(ReadFile(mount_point + "/sub/index.txt"), "/mnt/sub\nb.txt\n");
  EXPECT_EQ(ReadFile(mount_point + "/sub/deep/index.txt"), "/mnt/sub/deep\nc.txt\n");
  EXPECT_EQ(ReadFile(mount_point + "/z/index.txt"), "/mnt/z\nd.txt\n");
}

}  // namespace
}  // namespace catalix
