#include "generator/list_run.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>

#include "facts/readable_facts.h"
#include "generator/progress_display.h"
#include "generator/run_stack.h"
#include "generator/spooled_lines.h"
#include "generator/start_checks.h"
#include "platform/errors.h"
#include "platform/forwarding_file_system.h"
#include "platform/posix_file_system.h"
#include "testing/memory_file_system.h"
#include "testing/recording_observer.h"
#include "testing/test_string_writer.h"
#include "testing/test_temp_dir.h"
#include "testing/test_unprivileged.h"

namespace catalix {
namespace {

namespace fs = std::filesystem;

int Entries(const std::string& dir) {
  return static_cast<int>(std::distance(fs::directory_iterator(dir), fs::directory_iterator()));
}

// Runs jobs over the temporary directory, mapped as drive T.
class ListRunTest : public ::testing::Test {
 protected:
  ListRunTest() : fs_(DriveMap("T=" + tmp_.path()), CodePage("WINDOWS-1251")) {
    s_.startfrom = "T:\\src";
    s_.singlename = "T:\\list.txt";
    s_.filebox1 = {"<NAME>.<EXT>"};
    // The lines below pin the backslash paths of the drive form, and the
    // CR LF line ends of the Windows-1251 program (LfLinesOfAFreshJob is
    // the fresh job's).
    s_.slash1 = true;
    s_.slash2 = false;
    s_.crlf = true;
    s_.codepage = "WINDOWS-1251";  // the code page of fs_
  }

  void Run() { RunJob(s_, fs_, observer_); }
  void Run(FileSystem& fs) { RunJob(s_, fs, observer_); }
  // The text of a failed run.
  std::string RunError(FileSystem* fs = nullptr) {
    try {
      RunJob(s_, fs ? *fs : fs_, observer_);
    } catch (const Error& e) {
      return e.what();
    }
    return "no error";
  }
  // The reasons of a run the start checks refused.
  std::vector<StartProblem> RefusedFor() {
    try {
      RunJob(s_, fs_, observer_);
    } catch (const StartRefused& e) {
      return e.problems();
    }
    return {};
  }
  std::string List(const std::string& rel = "list.txt") const { return ReadFile(tmp_ / rel); }

  void TreeMode() {
    s_.subdir = true;
    s_.dirbox1 = {"<PATH>"};
  }
  void PerDirectory(const std::string& basename) {
    TreeMode();
    s_.list4dir0 = false;
    s_.list4dir1 = true;
    s_.basename = basename;
  }

  TestTempDir tmp_;
  PosixFileSystem fs_;
  TJobSettings s_;
  RecordingObserver observer_;
};

// --- single directory ---

TEST_F(ListRunTest, SingleDirWritesTitleAsTypedFilesSortedAndTheExpandedFooter) {
  tmp_.Write("src/b.txt", "bb");
  tmp_.Write("src/A.txt", "a");
  tmp_.Write("src/sub/c.txt", "c");
  s_.titlememo = {"Title <PATH>", ""};
  s_.filebox1 = {"<#> !:!\\<NAME>.<EXT> <SIZE>", "unused second template"};
  s_.footermemo = {"<DRIVE>:<PATH> <#>", ""};
  s_.cntstart = "5";
  s_.indent = true;  // has no effect in this mode
  Run();
  EXPECT_EQ(List(), CrLfLines({"Title <PATH>", "", "5 T:\\src\\A.txt 1", "6 T:\\src\\b.txt 2",
                               "T:\\src 7", ""}));
  EXPECT_EQ(observer_.events,
            (std::vector<std::string>{"busy", "caption " + std::string(kDoneCaption), "finished",
                                      "idle"}));
  EXPECT_EQ(observer_.progress, (std::vector<std::string>{"T:\\src\\A.txt", "T:\\src\\b.txt"}));
  EXPECT_EQ(observer_.summary.files, 2);
  EXPECT_EQ(observer_.summary.folders, 1);
  EXPECT_EQ(observer_.summary.lists, 1);
}

TEST_F(ListRunTest, SingleDirCounterEmptyLinesExclusionsAndRepeatedMasks) {
  tmp_.Write("src/a.jpg", "");
  tmp_.Write("src/skip.jpg", "");
  tmp_.Write("src/x.jpg", "");
  tmp_.Write("src/y.gif", "");
  s_.mask1box = {"*.jpg", "*.JPG"};
  s_.excl1box = {"skip"};
  s_.cntstart = "10";
  s_.cntstep = "-1";
  // x.jpg expands to nothing: its lines are dropped, but the counter moves on.
  s_.repl0box = {"01: x"};
  s_.repl1box = {"01: <>"};
  s_.filebox1 = {"<^NAME>"};
  s_.footermemo = {"<#>"};
  Run();
  // a.jpg twice (one item per matching mask) with 10 and 9, x.jpg with 8 and 7.
  EXPECT_EQ(List(), CrLfLines({"a", "a", "6"}));
  EXPECT_EQ(observer_.progress.size(), 4u);  // skip.jpg never shown
  for (const std::string& text : observer_.progress)
    EXPECT_EQ(text.find("skip"), std::string::npos);
}

TEST_F(ListRunTest, TheCounterWrapsAroundAsA32BitInteger) {
  tmp_.Write("src/a", "");
  tmp_.Write("src/b", "");
  s_.cntstart = "2147483647";
  s_.filebox1 = {"<#>"};
  s_.footermemo = {"<#>"};
  Run();
  EXPECT_EQ(List(), CrLfLines({"2147483647", "-2147483648", "-2147483647"}));
}

TEST_F(ListRunTest, SingleDirWithoutMatchingFilesGivesTitleAndFooter) {
  tmp_.MakeDir("src");
  s_.titlememo = {"t"};
  s_.footermemo = {"<DRIVE> <PATH> <#>"};
  s_.cntstart = "3";
  Run();
  EXPECT_EQ(List(), CrLfLines({"t", "T \\src 3"}));
}

TEST_F(ListRunTest, SingleDirAtADriveRootHasAnEmptyPath) {
  tmp_.Write("x.txt", "");
  s_.startfrom = "T:";
  s_.mask1box = {"x.txt"};
  s_.filebox1 = {"<DRIVE>|<PATH>|!\\<NAME>"};
  Run();
  EXPECT_EQ(List(), CrLfLines({"T||\\x"}));
  EXPECT_EQ(observer_.progress, std::vector<std::string>{"T:\\x.txt"});
}

TEST_F(ListRunTest, SlashStyleAndDoubledBackslashesInFileLines) {
  tmp_.Write("src/a.txt", "");
  s_.filebox1 = {"<PATH>\\\\<NAME>.<EXT>"};
  Run();
  EXPECT_EQ(List(), CrLfLines({"\\src\\\\a.txt"}));
  s_.doubleslash = true;
  Run();
  EXPECT_EQ(List(), CrLfLines({"\\src\\a.txt"}));
  s_.slash2 = true;
  s_.footermemo = {"<PATH>\\"};
  Run();
  EXPECT_EQ(List(), CrLfLines({"/src/a.txt", "/src/"}));
}

TEST_F(ListRunTest, BadStartCounterEndsTheRunAndLeavesTheOldList) {
  tmp_.Write("src/a.txt", "");
  tmp_.Write("list.txt", "old");
  s_.titlememo = {"t"};
  s_.cntstart = "abc";
  EXPECT_EQ(RunError(), "'abc' is not a valid integer value");
  EXPECT_EQ(List(), "old");
  EXPECT_EQ(observer_.events, (std::vector<std::string>{"busy", "idle"}));
}

TEST_F(ListRunTest, BadStepEndsTheRunAtTheFirstKeptFileWithoutItsLine) {
  tmp_.Write("src/a.txt", "");
  tmp_.Write("src/b.txt", "");
  s_.excl1box = {"a.txt"};
  s_.cntstep = "1.5";
  EXPECT_EQ(RunError(), "'1.5' is not a valid integer value");
  EXPECT_FALSE(fs::exists(tmp_ / "list.txt"));
}

TEST_F(ListRunTest, FailedChecksTouchNothing) {
  tmp_.Write("src/a.txt", "");
  s_.filebox1.clear();
  EXPECT_EQ(RefusedFor(), std::vector<StartProblem>{StartProblem::kNoTemplate});
  EXPECT_FALSE(fs::exists(tmp_ / "list.txt"));
  EXPECT_TRUE(observer_.events.empty());
}

TEST_F(ListRunTest, MissingStartDirectoryOrTargetDirectoryFail) {
  s_.titlememo = {"t"};
  EXPECT_EQ(RunError(), "Invalid filename");  // no T:\src
  EXPECT_FALSE(fs::exists(tmp_ / "list.txt"));
  tmp_.MakeDir("src");
  s_.singlename = "T:\\missing\\list.txt";
  EXPECT_EQ(RunError(), "Invalid filename");
}

// --- tree walk ---

// src: a.txt, sub1/{b.txt, deep/c.txt}, sub2/d.txt
void MakeTree(const TestTempDir& tmp) {
  tmp.Write("src/a.txt", "");
  tmp.Write("src/sub1/b.txt", "");
  tmp.Write("src/sub1/deep/c.txt", "");
  tmp.Write("src/Sub2/d.txt", "");
}

TEST_F(ListRunTest, TreeCommonListInWalkOrderWithTitleAndFooterTags) {
  MakeTree(tmp_);
  TreeMode();
  s_.indent = false;
  s_.titlememo = {"<PATH> <#> [<BACKPATH>]"};
  s_.footermemo = {"<PATH> <#> [<BACKPATH>]"};
  s_.filebox1 = {"<#> <NAME>"};
  s_.cntstart = "1";
  Run();
  EXPECT_EQ(List(), CrLfLines({"\\src 0 []", "\\src", "1 a", "\\src\\sub1", "2 b",
                               "\\src\\sub1\\deep", "3 c", "\\src\\Sub2", "4 d", "\\src 0 []"}));
  EXPECT_EQ(observer_.events.back(), "idle");
  EXPECT_EQ(observer_.last_entries, 7);
  EXPECT_EQ(observer_.summary.files, 4);
  EXPECT_EQ(observer_.summary.folders, 4);
  EXPECT_EQ(observer_.summary.lists, 1);
}

// Only a hand-made project turns both list choices off: the tree goes into
// `singlename` with its title, and no footer follows.
TEST_F(ListRunTest, TreeWithNeitherListChoiceWritesNoFooter) {
  MakeTree(tmp_);
  TreeMode();
  s_.list4dir0 = false;
  s_.list4dir1 = false;
  s_.basename = "index.txt";  // the start check asks for it whenever list4dir0 is off
  s_.maxlev = "1";
  s_.titlememo = {"title"};
  s_.footermemo = {"footer"};
  s_.filebox1 = {"<NAME>"};
  Run();
  EXPECT_EQ(List(), CrLfLines({"title", "\\src", " a"}));
}

TEST_F(ListRunTest, TreeDepthLimit) {
  MakeTree(tmp_);
  TreeMode();
  s_.indent = false;
  s_.filebox1 = {"<NAME>"};
  static const struct {
    const char* maxlev;
    std::string list;
  } cases[] = {
      {"1", CrLfLines({"\\src", "a"})},
      {"2", CrLfLines({"\\src", "a", "\\src\\sub1", "b", "\\src\\Sub2", "d"})},
      {"0",
       CrLfLines({"\\src", "a", "\\src\\sub1", "b", "\\src\\sub1\\deep", "c", "\\src\\Sub2", "d"})},
      {"3",
       CrLfLines({"\\src", "a", "\\src\\sub1", "b", "\\src\\sub1\\deep", "c", "\\src\\Sub2", "d"})},
  };
  for (const auto& c : cases) {
    s_.maxlev = c.maxlev;
    Run();
    EXPECT_EQ(List(), c.list) << "maxlev " << c.maxlev;
  }
  s_.maxlev = "x";
  EXPECT_EQ(RunError(), "'x' is not a valid integer value");
}

TEST_F(ListRunTest, TreeSkipsEmptyDirectoriesButWalksBelowThem) {
  tmp_.Write("src/top.dat", "");
  tmp_.Write("src/empty/inner/x.txt", "");
  TreeMode();
  s_.mask1box = {"*.txt"};
  s_.indent = false;
  Run();
  EXPECT_EQ(List(), CrLfLines({"\\src\\empty\\inner", "x.txt"}));
  s_.skipempty = false;
  Run();
  EXPECT_EQ(List(), CrLfLines({"\\src", "\\src\\empty", "\\src\\empty\\inner", "x.txt"}));
}

// Hidden folders and the user's exclusions are left out without a word; a
// folder with a dot further on in its name is walked like any other.
TEST_F(ListRunTest, TreeLeavesOutHiddenDirectoriesAndExclusionsAndWalksDottedNames) {
  tmp_.Write("src/.git/x.txt", "");
  tmp_.Write("src/x.y/x.txt", "");
  tmp_.Write("src/R.E.M./x.txt", "");
  tmp_.Write("src/tmp/x.txt", "");
  tmp_.Write("src/tmp/below/x.txt", "");
  tmp_.Write("src/keep/tmpfile.txt", "");
  tmp_.Write("src/keep/other.txt", "");
  TreeMode();
  s_.indent = false;
  s_.excl1box = {"tmp"};
  Run();
  EXPECT_EQ(List(), CrLfLines({"\\src\\keep", "other.txt", "\\src\\R.E.M.", "x.txt",
                               "\\src\\x.y", "x.txt"}));
  EXPECT_TRUE(observer_.summary.passed_over.empty());
}

TEST_F(ListRunTest, TreeCounterPerDirectoryOrThroughout) {
  for (const char* dir : {"src/a", "src/b"})
    for (const char* file : {"1", "2", "3"}) tmp_.Write(std::string(dir) + "/" + file, "");
  TreeMode();
  s_.dirbox1 = {"-"};
  s_.indent = false;
  s_.filebox1 = {"<#>"};
  s_.cntstart = "1";
  Run();
  EXPECT_EQ(List(), CrLfLines({"-", "1", "2", "3", "-", "4", "5", "6"}));
  s_.cntall = false;
  s_.cntdir = true;
  Run();
  EXPECT_EQ(List(), CrLfLines({"-", "1", "2", "3", "-", "1", "2", "3"}));
}

TEST_F(ListRunTest, TreeTemplatesByLevelAndIndentationByDepth) {
  MakeTree(tmp_);
  TreeMode();
  s_.dirbox1 = {"D1 <PATH>", "D2 <1DIR>"};
  s_.filebox1 = {"<NAME>"};
  Run();
  EXPECT_EQ(List(), CrLfLines({"D1 \\src", " a", " D2 sub1", "  b", "  D2 deep", "   c", " D2 Sub2",
                               "  d"}));
  s_.ind_space = false;
  s_.ind_tab = true;
  s_.maxlev = "2";
  Run();
  EXPECT_EQ(List(), CrLfLines({"D1 \\src", "\ta", "\tD2 sub1", "\t\tb", "\tD2 Sub2", "\t\td"}));
  s_.ind_tab = false;
  s_.ind_user = true;
  Run();
  EXPECT_EQ(List(), CrLfLines({"D1 \\src", "a", "D2 sub1", "b", "D2 Sub2", "d"}));
}

// <EOL> is replaced last: after the slashes, so its CR LF stays, and after
// the indentation was decided, which goes before the first line only. A
// line of line ends alone is written.
TEST_F(ListRunTest, EolSplitsAnEntryIntoLinesIndentedOnlyAtTheFirst) {
  MakeTree(tmp_);
  TreeMode();
  s_.maxlev = "2";
  s_.slash2 = true;
  s_.dirbox1 = {"<EOL>"};
  s_.filebox1 = {"#<NAME><EOL><TREEPATH><NAME>.<EXT>"};
  Run();
  EXPECT_EQ(List(), CrLfLines({"", "", " #a", "a.txt", " ", "", "  #b", "sub1/b.txt", " ", "",
                               "  #d", "Sub2/d.txt"}));
}

// <RELPATH> and its forms lead from the folder the list is written in to
// the entry, wherever the list lies; <TREEPATH> is the path from the start
// folder. A list in every folder finds its files beside it.
TEST_F(ListRunTest, RelativePathsCountFromTheFolderOfTheList) {
  MakeTree(tmp_);
  TreeMode();
  s_.maxlev = "2";
  s_.indent = false;
  s_.dirbox1.clear();
  s_.filebox1 = {"<RELPATH><NAME>.<EXT>|<urlRELPATH>|<TREEPATH>|<m3uENTRY>"};
  const struct {
    const char* list;
    const char* rel;  // its host path below the drive
    std::vector<std::string> lines;
  } cases[] = {
      {"T:\\src\\list.txt", "src/list.txt",
       {"", "a.txt|||a.txt", "", "sub1\\b.txt|sub1/|sub1\\|sub1\\b.txt", "",
        "Sub2\\d.txt|Sub2/|Sub2\\|Sub2\\d.txt"}},
      {"T:\\list.txt", "list.txt",
       {"", "src\\a.txt|src/||src\\a.txt", "", "src\\sub1\\b.txt|src/sub1/|sub1\\|src\\sub1\\b.txt",
        "", "src\\Sub2\\d.txt|src/Sub2/|Sub2\\|src\\Sub2\\d.txt"}},
      {"T:\\src\\sub1\\..\\Sub2\\list.txt", "src/Sub2/list.txt",
       {"", "..\\a.txt|../||..\\a.txt", "", "..\\sub1\\b.txt|../sub1/|sub1\\|..\\sub1\\b.txt", "",
        "d.txt||Sub2\\|d.txt"}},
      {"T:\\out\\lists\\list.txt", "out/lists/list.txt",
       {"", "..\\..\\src\\a.txt|../../src/||..\\..\\src\\a.txt", "",
        "..\\..\\src\\sub1\\b.txt|../../src/sub1/|sub1\\|..\\..\\src\\sub1\\b.txt", "",
        "..\\..\\src\\Sub2\\d.txt|../../src/Sub2/|Sub2\\|..\\..\\src\\Sub2\\d.txt"}},
  };
  tmp_.MakeDir("out/lists");
  for (const auto& c : cases) {
    s_.singlename = c.list;
    Run();
    std::string expected;
    for (const std::string& line : c.lines) expected += line + "\r\n";
    EXPECT_EQ(List(c.rel), expected) << c.list;
    fs::remove(tmp_ / c.rel);
  }
  PerDirectory("index.txt");
  Run();
  EXPECT_EQ(List("src/sub1/index.txt"), CrLfLines({"\\src\\sub1", "b.txt||sub1\\|b.txt"}));
}

// Only a template that holds <EOL> writes line ends: a name holding the
// tag text keeps the lines of every other template as they were.
TEST_F(ListRunTest, ANameHoldingEolSplitsNoLineOfATemplateWithoutIt) {
  tmp_.Write("src/a<EOL>b.txt", "");
  s_.filebox1 = {"<NAME>"};
  Run();
  EXPECT_EQ(List(), CrLfLines({"a<EOL>b"}));
}

TEST_F(ListRunTest, TreeWithoutDirectoryTemplatesWritesEmptyOrIndentOnlyLines) {
  MakeTree(tmp_);
  TreeMode();
  s_.dirbox1.clear();
  s_.maxlev = "2";
  s_.filebox1 = {"<NAME>"};
  Run();
  EXPECT_EQ(List(), CrLfLines({"", " a", " ", "  b", " ", "  d"}));
}

TEST_F(ListRunTest, TreeSeparatorsAfterTagsAndBeforeIndentation) {
  tmp_.Write("src/sub/x.txt", "");
  TreeMode();
  s_.startfrom = "T:\\src\\";  // a stored trailing backslash doubles the ones below
  s_.dirbox1 = {"<DRIVE>:<PATH>\\"};
  s_.filebox1 = {"<PATH>\\<NAME>"};
  s_.skipempty = true;
  s_.indent = false;
  Run();
  EXPECT_EQ(List(), CrLfLines({"T:\\src\\sub\\", "\\src\\\\sub\\x"}));
  s_.doubleslash = true;
  Run();
  EXPECT_EQ(List(), CrLfLines({"T:\\src\\sub\\", "\\src\\sub\\x"}));
  s_.slash2 = true;
  s_.indent = true;
  s_.ind_space = false;
  s_.ind_user = true;
  s_.ind_text = "\\";
  Run();
  EXPECT_EQ(List(), CrLfLines({"\\T:/src/sub/", "\\\\/src/sub/x"}));
}

TEST_F(ListRunTest, TreePerDirectoryListsWithTitleLineFilesAndFooter) {
  tmp_.Write("src/a.txt", "");
  tmp_.Write("src/s1/s2/b.txt", "");
  tmp_.MakeDir("src/empty");
  PerDirectory("index.html");
  s_.indent = false;
  s_.skipempty = false;
  s_.titlememo = {"T <PATH> <#> [<BACKPATH>]"};
  s_.footermemo = {"F <PATH> <#> [<BACKPATH>]"};
  s_.filebox1 = {"<#> <NAME>"};
  s_.cntstart = "1";
  Run();
  EXPECT_EQ(List("src/index.html"), CrLfLines({"T \\src 0 []", "\\src", "1 a", "F \\src 2 []"}));
  EXPECT_EQ(List("src/empty/index.html"),
            CrLfLines({"T \\src\\empty 0 []", "\\src\\empty", "F \\src\\empty 2 [..\\]"}));
  EXPECT_EQ(List("src/s1/index.html"),
            CrLfLines({"T \\src\\s1 0 []", "\\src\\s1", "F \\src\\s1 2 [..\\]"}));
  EXPECT_EQ(List("src/s1/s2/index.html"), CrLfLines({"T \\src\\s1\\s2 0 []", "\\src\\s1\\s2", "2 b",
                                                     "F \\src\\s1\\s2 3 [..\\..\\]"}));
  EXPECT_FALSE(fs::exists(tmp_ / "list.txt"));
  EXPECT_EQ(observer_.summary.files, 2);
  EXPECT_EQ(observer_.summary.folders, 4);
  EXPECT_EQ(observer_.summary.lists, 4);

  // A second run does not list the lists of the first.
  Run();
  EXPECT_EQ(List("src/index.html"), CrLfLines({"T \\src 0 []", "\\src", "1 a", "F \\src 2 []"}));
}

// A nightly run over a tree that has not changed writes nothing: every list
// keeps its file and its date, and only the lists whose text changed are
// replaced.
// A fresh job ends its lines with LF, an <EOL> too: the lists are the CR LF
// lists of the same job with every CR LF an LF, the common list and those of
// every folder. A list that holds that text is left as it is; the same lines
// with the other line end are a change.
TEST_F(ListRunTest, LfLinesOfAFreshJob) {
  tmp_.Write("src/a.txt", "");
  tmp_.Write("src/s1/b.txt", "");
  const auto lf = [](std::string text) {
    for (size_t at; (at = text.find("\r\n")) != std::string::npos;) text.erase(at, 1);
    return text;
  };
  const auto mtime = [&](const std::string& list) {
    struct stat st;
    EXPECT_EQ(::stat((tmp_ / list).c_str(), &st), 0) << list;
    return st.st_mtim.tv_sec;
  };
  s_.titlememo = {"t <PATH>"};
  s_.filebox1 = {"#<NAME><EOL><NAME>.<EXT>"};
  s_.footermemo = {"f <#>"};
  for (const bool per_directory : {false, true}) {
    if (per_directory) PerDirectory("index.txt");
    const std::vector<std::string> lists =
        per_directory ? std::vector<std::string>{"src/index.txt", "src/s1/index.txt"}
                      : std::vector<std::string>{"list.txt"};
    s_.crlf = true;
    Run();
    std::vector<std::string> crlf;
    for (const std::string& list : lists) crlf.push_back(List(list));
    s_.crlf = false;
    Run();
    for (size_t i = 0; i < lists.size(); ++i) {
      EXPECT_EQ(List(lists[i]).find('\r'), std::string::npos) << lists[i];
      EXPECT_EQ(List(lists[i]), lf(crlf[i])) << lists[i];
      struct timespec past[2] = {{1000000000, 0}, {1000000000, 0}};
      ASSERT_EQ(::utimensat(AT_FDCWD, (tmp_ / lists[i]).c_str(), past, 0), 0);
    }
    Run();
    for (const std::string& list : lists) EXPECT_EQ(mtime(list), 1000000000) << list;
    s_.crlf = true;
    Run();
    for (size_t i = 0; i < lists.size(); ++i) {
      EXPECT_EQ(List(lists[i]), crlf[i]);
      EXPECT_NE(mtime(lists[i]), 1000000000) << lists[i];
    }
  }
}

TEST_F(ListRunTest, ListsWhoseTextIsUnchangedAreLeftUntouched) {
  tmp_.Write("src/a.txt", "");
  tmp_.Write("src/s1/b.txt", "");
  const auto facts = [&](const std::string& list) {
    struct stat st;
    EXPECT_EQ(::stat((tmp_ / list).c_str(), &st), 0) << list;
    return std::pair(st.st_ino, st.st_mtim.tv_sec);
  };
  const auto age = [&](const std::string& list) {
    struct timespec past[2] = {{1000000000, 0}, {1000000000, 0}};
    EXPECT_EQ(::utimensat(AT_FDCWD, (tmp_ / list).c_str(), past, 0), 0);
    return facts(list);
  };
  PerDirectory("index.txt");
  s_.indent = false;
  Run();
  const auto top = age("src/index.txt");
  const auto s1 = age("src/s1/index.txt");
  Run();
  EXPECT_EQ(facts("src/index.txt"), top);
  EXPECT_EQ(facts("src/s1/index.txt"), s1);

  tmp_.Write("src/s1/c.txt", "");
  Run();
  EXPECT_EQ(facts("src/index.txt"), top);
  EXPECT_NE(facts("src/s1/index.txt"), s1);
  EXPECT_EQ(List("src/s1/index.txt"), CrLfLines({"\\src\\s1", "b.txt", "c.txt"}));

  // The common list too.
  s_.list4dir0 = true;
  s_.list4dir1 = false;
  Run();
  const auto common = age("list.txt");
  Run();
  EXPECT_EQ(facts("list.txt"), common);
}

TEST_F(ListRunTest, TreePerDirectoryLeavesOutNamesContainingTheListName) {
  tmp_.Write("src/list.txt", "");
  tmp_.Write("src/old_list.txt.bak", "");
  tmp_.Write("src/List.txt", "");
  PerDirectory("list.txt");
  s_.filebox1 = {"<NAME>.<EXT>"};
  s_.indent = false;
  Run();
  EXPECT_EQ(List("src/list.txt"), CrLfLines({"\\src", "List.txt"}));
}

TEST_F(ListRunTest, TreePerDirectoryStartListKeepsItsTitleWhenTheStartIsSkipped) {
  tmp_.Write("src/sub/b.dat", "");
  PerDirectory("index.txt");
  s_.mask1box = {"*.dat"};
  s_.titlememo = {"title"};
  s_.footermemo = {"footer"};
  s_.indent = false;
  Run();
  EXPECT_EQ(List("src/index.txt"), CrLfLines({"title"}));
  EXPECT_EQ(List("src/sub/index.txt"), CrLfLines({"title", "\\src\\sub", "b.dat", "footer"}));
  // With every file included, the start list the first run wrote is none of
  // its files: the start directory stays empty, run after run.
  s_.mask1box.clear();
  Run();
  EXPECT_EQ(List("src/index.txt"), CrLfLines({"title"}));
}

// A run never lists the list it writes, however its path is spelt, in every
// mode, and counts nothing for it: a second run writes what the first did.
TEST_F(ListRunTest, TheListARunWritesIsNeverOneOfItsEntries) {
  tmp_.Write("src/a.txt", "x");
  tmp_.Write("src/sub/list.txt", "another folder's, listed");
  s_.dirbox1.clear();
  s_.indent = false;
  s_.filebox1 = {"<#> <NAME>.<EXT>"};
  for (const char* name : {"T:\\src\\list.txt", "T:\\src\\sub\\..\\list.txt"}) {
    for (const bool tree : {false, true}) {
      SCOPED_TRACE(std::string(name) + (tree ? " tree" : " single"));
      s_.subdir = tree;
      s_.singlename = name;
      fs::remove(tmp_ / "src/list.txt");
      const std::string first = tree ? CrLfLines({"", "0 a.txt", "", "1 list.txt"})
                                     : CrLfLines({"0 a.txt"});
      Run();
      EXPECT_EQ(List("src/list.txt"), first);
      Run();
      EXPECT_EQ(List("src/list.txt"), first);
      EXPECT_EQ(observer_.summary.files, tree ? 2 : 1);
    }
  }
}

// With a subfolder line, each folder's list links every child folder that
// gets a list of its own (an empty folder with skipempty, an excluded one, a
// level beyond maxlev get none), with its counts and size; the title and
// footer link the parent's list and show the folder from the start folder.
TEST_F(ListRunTest, ASubfolderLineMakesTheListsAnIndexToBrowse) {
  tmp_.Write("src/a.txt", "1");
  tmp_.Write("src/R.E.M./b&c.txt", "22");
  tmp_.Write("src/R.E.M./d.txt", "333");
  tmp_.Write("src/R.E.M./deep/e.txt", "4444");
  tmp_.Write("src/R.E.M./deep/deeper/f.txt", "5");
  tmp_.MakeDir("src/empty");
  tmp_.Write("src/tmp/g.txt", "");
  PerDirectory("index.html");
  s_.indent = false;
  s_.excl1box = {"tmp"};
  s_.maxlev = "3";
  s_.dirbox1 = {"<h1><htmlTREEDIR></h1>"};
  s_.filebox1 = {"<NAME>"};
  s_.titlememo = {"<PARENTLINK>|<urlPARENTLINK>"};
  s_.footermemo = {"<#> <TREEDIR>"};
  s_.subfolderline = "<a href=\"<urlSUBLINK>\"><htmlSUBNAME></a> <SUBFILES> <SUBFOLDERS> <SUBSIZE> <SUBLINK>";
  Run();
  EXPECT_EQ(List("src/index.html"),
            CrLfLines({"|", "<h1>src</h1>", "a",
                       "<a href=\"R.E.M./index.html\">R.E.M.</a> 2 1 5 R.E.M./index.html", "1 src"}));
  EXPECT_EQ(List("src/R.E.M./index.html"),
            CrLfLines({"../index.html|../index.html", "<h1>src\\R.E.M.</h1>", "b&c", "d",
                       "<a href=\"deep/index.html\">deep</a> 1 0 4 deep/index.html",
                       "3 src\\R.E.M."}));
  EXPECT_EQ(List("src/R.E.M./deep/index.html"),
            CrLfLines({"../index.html|../index.html", "<h1>src\\R.E.M.\\deep</h1>", "e",
                       "4 src\\R.E.M.\\deep"}));
  EXPECT_FALSE(fs::exists(tmp_ / "src/R.E.M./deep/deeper/index.html"));
  EXPECT_FALSE(fs::exists(tmp_ / "src/empty/index.html"));
  EXPECT_FALSE(fs::exists(tmp_ / "src/tmp/index.html"));
  // A second run over the same tree writes the same lists.
  const std::string top = List("src/index.html");
  Run();
  EXPECT_EQ(List("src/index.html"), top);
}

// The order of a folder's files: by name (a project without the setting),
// natural, size or modification time, either way, ties in name order; files
// without the key last. Every number of threads gives the same order.
TEST_F(ListRunTest, FilesComeInTheJobsOrder) {
  const struct {
    const char* name;
    const char* bytes;
    time_t time;
  } files[] = {{"10 Outro.txt", "1", 300}, {"2 Song.txt", "333", 100},
               {"1 Intro.txt", "22", 200}, {"b.txt", "22", 100}};
  for (const auto& f : files) {
    tmp_.Write(std::string("src/") + f.name, f.bytes);
    const time_t at = 1000000000 + f.time;
    const struct timespec times[2] = {{at, 0}, {at, 0}};
    ASSERT_EQ(::utimensat(AT_FDCWD, (tmp_ / (std::string("src/") + f.name)).c_str(), times, 0), 0);
  }
  s_.filebox1 = {"<NAME>"};
  static const struct {
    const char* order;
    bool descending;
    std::vector<std::string> lines;
  } cases[] = {
      {"name", false, {"1 Intro", "10 Outro", "2 Song", "b"}},
      {"name", true, {"b", "2 Song", "10 Outro", "1 Intro"}},
      {"natural", false, {"1 Intro", "2 Song", "10 Outro", "b"}},
      {"natural", true, {"b", "10 Outro", "2 Song", "1 Intro"}},
      {"size", false, {"10 Outro", "1 Intro", "b", "2 Song"}},
      {"size", true, {"2 Song", "1 Intro", "b", "10 Outro"}},
      {"modified", false, {"2 Song", "b", "1 Intro", "10 Outro"}},
      {"taken", false, {"1 Intro", "10 Outro", "2 Song", "b"}},  // no picture holds a date
      {"no such order", false, {"1 Intro", "10 Outro", "2 Song", "b"}},
  };
  for (const auto& c : cases) {
    s_.order = c.order;
    s_.orderdesc = c.descending;
    Run();
    std::string expected;
    for (const std::string& line : c.lines) expected += line + "\r\n";
    EXPECT_EQ(List(), expected) << c.order << (c.descending ? " descending" : "");
  }
}

// --- hostile trees and failures ---

TEST_F(ListRunTest, DirectoryLinksAreNotWalkedAndNoListIsWrittenThroughThem) {
  tmp_.Write("src/a/f.txt", "");
  tmp_.Write("src/b/g.txt", "");
  tmp_.Write("outside/secret.txt", "");
  fs::create_directory_symlink("..", tmp_ / "src/a/up");
  fs::create_directory_symlink(".", tmp_ / "src/a/self");
  fs::create_directory_symlink("../a", tmp_ / "src/b/toa");  // inside the tree: a is walked once
  fs::create_directory_symlink(tmp_ / "outside", tmp_ / "src/b/out");
  TreeMode();
  s_.indent = false;
  s_.skipempty = false;
  Run();
  EXPECT_EQ(List(), CrLfLines({"\\src", "\\src\\a", "f.txt", "\\src\\b", "g.txt"}));
  // Each link is named as passed over; one the exclusions leave out is not.
  auto links = [&] {
    std::vector<std::string> named;
    for (const PassedOver& entry : observer_.summary.passed_over) {
      EXPECT_EQ(entry.reason, PassedOverReason::kFolderLink);
      named.push_back(entry.path);
    }
    return named;
  };
  EXPECT_EQ(links(), (std::vector<std::string>{"T:\\src\\a\\self", "T:\\src\\a\\up",
                                               "T:\\src\\b\\out", "T:\\src\\b\\toa"}));
  s_.excl1box = {"\\out"};
  Run();
  EXPECT_EQ(links().size(), 3u);
  s_.excl1box.clear();

  PerDirectory("index.txt");
  Run();
  EXPECT_EQ(List("src/b/index.txt"), CrLfLines({"\\src\\b", "g.txt"}));
  EXPECT_EQ(observer_.summary.lists, 3);
  EXPECT_FALSE(fs::exists(tmp_ / "outside/index.txt"));
  EXPECT_EQ(List("src/a/index.txt"), CrLfLines({"\\src\\a", "f.txt"}));
}

// A folder's owner links to a file of root's that they cannot read: a root
// run follows a link to a file only where one user owns both, or where the
// run's user owns the link; the others are passed over and named.
TEST_F(ListRunTest, LinksToFilesAreFollowedOnlyWhereTheirOwnerOwnsTheTarget) {
  if (::getuid() != 0)
    GTEST_SKIP() << "needs root: links owned by another user are made with lchown";
  constexpr uid_t kNobody = 65534;
  tmp_.Write("root-only/shadow", "<secret>");
  fs::permissions(tmp_ / "root-only", fs::perms(0700));
  fs::permissions(tmp_ / "root-only/shadow", fs::perms(0600));
  tmp_.Write("src/u/own.txt", "<nobody's>");
  tmp_.Write("src/u/mine.txt", "<root's>");
  ASSERT_EQ(::chown((tmp_ / "src/u/own.txt").c_str(), kNobody, kNobody), 0);
  const auto link = [&](const char* target, const char* name, uid_t owner) {
    fs::create_symlink(tmp_ / target, tmp_ / name);
    ASSERT_EQ(::lchown((tmp_ / name).c_str(), owner, owner), 0);
  };
  link("root-only/shadow", "src/u/leak.txt", kNobody);  // another's link to root's file
  link("src/u/own.txt", "src/u/to-own.txt", kNobody);   // to the link owner's own file
  link("src/u/own.txt", "src/u/roots-link.txt", 0);     // the run's user's link
  s_.filebox1 = {"<NAME>.<EXT> [<CUTTEXT>]"};
  s_.cutstart = "<";
  s_.cutend = ">";
  TreeMode();
  s_.indent = false;
  for (const int jobs : {1, 4}) {
    SCOPED_TRACE(jobs);
    const RunPlan plan = PlanRun(s_);
    RunStack stack(plan, fs_, [this] { return fs_.ForAnotherThread(); }, jobs);
    RunJob(plan, stack.io(), observer_);
    EXPECT_EQ(List(), CrLfLines({"\\src\\u", "mine.txt [root's]", "own.txt [nobody's]",
                                 "roots-link.txt [nobody's]", "to-own.txt [nobody's]"}));
    EXPECT_EQ(observer_.summary.passed_over,
              (std::vector<PassedOver>{
                  {"T:\\src\\u\\leak.txt", PassedOverReason::kRefusedLink, {}}}));
  }
  // Nor is such a link opened when it is named directly.
  EXPECT_THROW(fs_.OpenStream("T:\\src\\u\\leak.txt"), StreamOpenError);
  EXPECT_NO_THROW(fs_.OpenStream("T:\\src\\u\\to-own.txt"));
}

// Names in many scripts, accents composed and not, emoji, blanks and bytes
// that are no UTF-8, files and folders at several depths: in UTF-8 every
// name is exact but the one that is no UTF-8, in Windows-1251 every
// character it lacks is "?", and in both the facts are each file's own and
// the count of inexact names is told.
TEST_F(ListRunTest, EveryNameIsListedWithItsOwnFactsInEitherCodePage) {
  const std::string bad = "bad\xFF\xFEname";
  const std::vector<std::pair<std::string, std::string>> files = {
      {"src/写真/夏.txt", "1"},
      {"src/写真/Ελληνικά.txt", "22"},
      {"src/Привет мир.txt", "333"},
      {"src/caf\xC3\xA9.txt", "4444"},         // é composed
      {"src/cafe\xCC\x81.txt", "55555"},       // e and a combining accent
      {"src/\xF0\x9F\x8E\xB5 song.txt", "6"},  // emoji
      {"src/" + bad + "/" + bad + ".txt", "77"},
      {"src/" + bad + "/日本/深い/x.txt", "888"},
  };
  for (const auto& [name, bytes] : files) tmp_.Write(name, bytes);
  TreeMode();
  s_.indent = false;
  s_.skipempty = false;
  s_.dirbox1 = {"<PATH>"};
  s_.filebox1 = {"<NAME>.<EXT> <SIZE>"};

  fs_.SetCodePage(CodePage("UTF-8"));
  s_.codepage = "UTF-8";
  Run();
  const std::string shown_bad = "bad\xEF\xBF\xBD\xEF\xBF\xBDname";
  EXPECT_EQ(List(),
            CrLfLines({"\\src", "cafe\xCC\x81.txt 5", "caf\xC3\xA9.txt 4", "Привет мир.txt 3",
                       "\xF0\x9F\x8E\xB5 song.txt 1", "\\src\\" + shown_bad, shown_bad + ".txt 2",
                       "\\src\\" + shown_bad + "\\日本", "\\src\\" + shown_bad + "\\日本\\深い",
                       "x.txt 3", "\\src\\写真", "Ελληνικά.txt 2", "夏.txt 1"}));
  EXPECT_EQ(observer_.summary.inexact_names, 2);  // the folder and the file
  EXPECT_EQ(observer_.summary.files, 8);

  fs_.SetCodePage(CodePage("WINDOWS-1251"));
  s_.codepage = "WINDOWS-1251";
  Run();
  const std::string list = List();
  EXPECT_NE(list.find("caf?.txt 4\r\n"), std::string::npos) << list;
  EXPECT_NE(list.find("\xCF\xF0\xE8\xE2\xE5\xF2 \xEC\xE8\xF0.txt 3\r\n"), std::string::npos);
  EXPECT_NE(list.find("\r\n\\src\\bad??name\\??\\??\r\nx.txt 3\r\n"), std::string::npos);
  EXPECT_NE(list.find("\r\n\\src\\??\r\n?.txt 1\r\n????????.txt 2\r\n"), std::string::npos);
  EXPECT_NE(list.find("? song.txt 1\r\n"), std::string::npos);
  EXPECT_NE(list.find("bad??name.txt 2\r\n"), std::string::npos);
  EXPECT_EQ(observer_.summary.files, 8);
  // Six files (all but the Cyrillic name and x.txt) and four folders.
  EXPECT_EQ(observer_.summary.inexact_names, 10);
}

// A JSON list: the real names escaped as JSON says in either code page (what
// Windows-1251 lacks as "\u" escapes), the separator between entries only,
// the directory and footer values in the same form.
TEST_F(ListRunTest, FormedValuesShowTheRealNamesAndTheSeparatorClosesTheArray) {
  tmp_.Write("src/a\"b<c>&.txt", "1");
  tmp_.Write("src/中.txt", "22");
  tmp_.Write("src/bad\xFF.txt", "333");
  s_.slash1 = false;
  s_.slash2 = true;
  s_.valuefor = "json";
  s_.entrysep = ",";
  s_.titlememo = {"{\"files\":["};
  s_.filebox1 = {"{\"name\":\"<NAME>.<EXT>\",\"in\":\"<PATH>\",\"size\":<SIZE>}"};
  s_.footermemo = {"],\"folder\":\"<PATH>\",\"dir\":\"<csv1DIR>\"}"};
  const std::string utf8_list = CrLfLines(
      {"{\"files\":[", "{\"name\":\"a\\\"b<c>&.txt\",\"in\":\"/src\",\"size\":1},",
       "{\"name\":\"bad\\uFFFD.txt\",\"in\":\"/src\",\"size\":3},",
       "{\"name\":\"中.txt\",\"in\":\"/src\",\"size\":2}", "],\"folder\":\"/src\",\"dir\":\"src\"}"});
  fs_.SetCodePage(CodePage("UTF-8"));
  Run();
  EXPECT_EQ(List(), utf8_list);

  fs_.SetCodePage(CodePage("WINDOWS-1251"));
  Run();
  EXPECT_EQ(List(), CrLfLines({"{\"files\":[", "{\"name\":\"\\u4E2D.txt\",\"in\":\"/src\",\"size\":2},",
                               "{\"name\":\"a\\\"b<c>&.txt\",\"in\":\"/src\",\"size\":1},",
                               "{\"name\":\"bad\\uFFFD.txt\",\"in\":\"/src\",\"size\":3}",
                               "],\"folder\":\"/src\",\"dir\":\"src\"}"}));

  // In a tree each list's entries are separated, directory lines among them;
  // an empty directory line is no entry there. Backslashes of escapes stay
  // through the separator steps, and a name's own backslash, tab or line
  // feed is itself.
  tmp_.Write("src/sub/new\nline\t\\.txt", "4444");
  TreeMode();
  s_.indent = false;
  s_.slash1 = true;
  s_.slash2 = false;
  s_.dirbox1 = {"{\"dir\":\"<PATH>\"}", ""};
  s_.filebox1 = {"{\"name\":\"<NAME>\"}"};
  s_.footermemo = {"]}"};
  fs_.SetCodePage(CodePage("UTF-8"));
  Run();
  EXPECT_EQ(List(), CrLfLines({"{\"files\":[", "{\"dir\":\"\\\\src\"},", "{\"name\":\"a\\\"b<c>&\"},",
                               "{\"name\":\"bad\\uFFFD\"},", "{\"name\":\"中\"},", "",
                               "{\"name\":\"new\\nline\\t\\\\\"}", "]}"}));
}

// <HOSTPATH> in every kind of line, on a drive whose folder holds Cyrillic
// and a letter Windows-1251 lacks: a plain value wholly in the list's code
// page ("?" where it cannot hold a letter, as the other path tags write it),
// the forms made of the real names. A single folder's title takes it too.
TEST_F(ListRunTest, HostPathsInTheListsCodePage) {
  tmp_.Write("Кино 中/b.txt", "");
  tmp_.Write("Кино 中/日本/a.txt", "");
  tmp_.Write("Кино 中/we\\ird/c.txt", "");
  PosixFileSystem fs(DriveMap("K=" + tmp_ / "Кино 中" + ";T=" + tmp_.path()), CodePage("UTF-8"));
  s_.startfrom = "K:";
  TreeMode();
  s_.indent = false;
  s_.titlememo = {"<HOSTPATH>|<xmlHOSTPATH>"};
  s_.dirbox1 = {"<HOSTPATH>|<jsonHOSTPATH>"};
  s_.filebox1 = {"<HOSTPATH>/<FILENAME>|<jsonHOSTPATH>"};
  s_.footermemo = {"<HOSTPATH>|<jsonHOSTPATH>"};
  const std::string h = tmp_.path();
  s_.codepage = "UTF-8";
  Run(fs);
  EXPECT_EQ(List(), CrLfLines({h + "/Кино 中|" + h + "/Кино 中", h + "/Кино 中|" + h + "/Кино 中",
                               h + "/Кино 中/b.txt|" + h + "/Кино 中",
                               h + "/Кино 中/we?ird|" + h + "/Кино 中/we\\\\ird",
                               h + "/Кино 中/we?ird/c.txt|" + h + "/Кино 中/we\\\\ird",
                               h + "/Кино 中/日本|" + h + "/Кино 中/日本",
                               h + "/Кино 中/日本/a.txt|" + h + "/Кино 中/日本",
                               h + "/Кино 中|" + h + "/Кино 中"}));

  const CodePage cp1251("WINDOWS-1251");
  auto in_1251 = [&](std::initializer_list<std::string> lines) {
    std::string list;
    for (const std::string& line : lines) list += cp1251.FromUtf8(line) + "\r\n";
    return list;
  };
  s_.codepage = "WINDOWS-1251";
  fs.SetCodePage(CodePage("WINDOWS-1251"));
  Run(fs);
  const std::string plain = h + "/Кино ?", real = h + "/Кино \\u4E2D";
  EXPECT_EQ(List(), in_1251({plain + "|" + h + "/Кино &#x4E2D;", plain + "|" + real,
                             plain + "/b.txt|" + real, plain + "/??|" + real + "/\\u65E5\\u672C",
                             plain + "/??/a.txt|" + real + "/\\u65E5\\u672C",
                             plain + "/we?ird|" + real + "/we\\\\ird",
                             plain + "/we?ird/c.txt|" + real + "/we\\\\ird", plain + "|" + real}));

  s_.subdir = false;
  s_.valuefor = "json";
  s_.titlememo = {"<HOSTPATH> <PATH>"};
  s_.filebox1 = {"<HOSTPATH>/<FILENAME>"};
  s_.footermemo = {"<HOSTPATH>"};
  Run(fs);
  EXPECT_EQ(List(), in_1251({real + " <PATH>", real + "/b.txt", real}));
}

// The digests of the whole content, a checksum file's escaped names (host
// bytes from the list's folder, "/" between names, a backslash before an
// escaped line) and the readable facts.
TEST_F(ListRunTest, DigestsChecksumNamesAndReadableFacts) {
  tmp_.Write("src/abc.txt", "abc");
  tmp_.Write("src/sub/new\nline\\x\xFF.txt", "");
  ::chmod((tmp_ / "src/abc.txt").c_str(), 0640);
  TreeMode();
  s_.indent = false;
  s_.dirbox1 = {""};
  s_.filebox1 = {"<SUMSFLAG><SHA256>  <SUMSNAME>"};
  for (const char* code_page : {"UTF-8", "WINDOWS-1251"}) {
    fs_.SetCodePage(CodePage(code_page));
    Run();
    EXPECT_EQ(List(), CrLfLines({"",
                                 "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad  "
                                 "src/abc.txt",
                                 "",
                                 "\\e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855"
                                 "  src/sub/new\\nline\\\\x\xFF.txt"}))
        << code_page;
  }
  // Without directory lines the list holds the files' lines alone.
  s_.dirlines = false;
  Run();
  EXPECT_EQ(List().find("\r\n\r\n"), std::string::npos);
  EXPECT_EQ(List().substr(0, 9), "ba7816bf8");

  s_.subdir = false;
  s_.filebox1 = {"<MD5> <SHA1> <CRC32> <XXH128>|<HSIZE>|<SISIZE>|<MODE>|<MIME>|<FDATE>"};
  s_.datefmt = "%Y";
  Run();
  const std::string year = std::to_string(1900 + [] {
    const time_t now = ::time(nullptr);
    struct tm tm {};
    localtime_r(&now, &tm);
    return tm.tm_year;
  }());
  EXPECT_EQ(List(), CrLfLines({"900150983cd24fb0d6963f7d28e17f72 a9993e364706816aba3e25717850c26c9cd0d89d "
                               "352441c2 06b05ab6733a618578af5f94892f3950|3 B|3 B|-rw-r-----|"
                               "text/plain|" + year}));
}

// With CATALIX_DIGEST_CACHE=1 a run keeps the digests it made under
// $XDG_CACHE_HOME/catalix: the next run reads only the files that changed,
// and a cache it cannot read back is ignored. The read-ahead's workers take
// and keep them alike.
TEST_F(ListRunTest, TheDigestCacheSparesTheReadsOfUnchangedFiles) {
  class CountingStreams : public ForwardingFileSystem {
   public:
    using ForwardingFileSystem::ForwardingFileSystem;
    std::unique_ptr<ByteStream> OpenStream(const std::string& name) override {
      ++opened;
      return ForwardingFileSystem::OpenStream(name);
    }
    int opened = 0;
  };
  struct Env {
    Env(const char* name, const std::string& value) : name_(name) {
      if (const char* was = std::getenv(name)) before_ = was;
      setenv(name, value.c_str(), 1);
    }
    ~Env() { before_ ? (void)setenv(name_, before_->c_str(), 1) : (void)unsetenv(name_); }
    const char* name_;
    std::optional<std::string> before_;
  };
  const Env cache_home("XDG_CACHE_HOME", tmp_ / "cache");
  const Env wanted("CATALIX_DIGEST_CACHE", "1");
  tmp_.Write("src/a.txt", "abc");
  tmp_.Write("src/b.txt", "xyz");
  s_.filebox1 = {"<NAME> <SHA256>"};
  const std::string lines = CrLfLines(
      {"a ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad",
       "b 3608bca1e44ea6c4d268eb6db02260269892c0b42b86bbf1e77a6fa16c3c9282"});
  auto run = [&](const std::string& expected) {
    CountingStreams counting(fs_);
    Run(counting);
    EXPECT_EQ(List(), expected);
    return counting.opened;
  };
  EXPECT_EQ(run(lines), 2);
  EXPECT_EQ(run(lines), 0);  // both from the cache
  tmp_.Write("src/b.txt", "XYZ");  // the same size, new times
  EXPECT_EQ(run(CrLfLines({"a ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad",
                           "b ade099751d2ea9f3393f0f32d20c6b980dd5d3b0989dea599b966ae0d3cd5a1e"})),
            1);
  tmp_.Write("src/b.txt", "xyz");
  EXPECT_EQ(run(lines), 1);

  // A cache that does not read back exactly is read again from the files.
  tmp_.Write("cache/catalix/digests", "catalix digest cache 1\n1 2 three\n");
  EXPECT_EQ(run(lines), 2);

  // The workers of the read-ahead keep the digests too.
  std::filesystem::remove(tmp_ / "cache/catalix/digests");
  RunPlanned(PlanRun(s_), fs_, [this] { return fs_.ForAnotherThread(); }, 4, observer_);
  EXPECT_EQ(List(), lines);
  EXPECT_EQ(run(lines), 0);
}

// The title and the footer sum what their list holds: the whole tree in a
// common list, its own folder in a folder's list. The title of a single
// folder's list stays as typed but for the totals.
TEST_F(ListRunTest, TotalsSumTheirListInTitleAndFooter) {
  tmp_.Write("src/a.txt", "1");
  tmp_.Write("src/sub/b.txt", std::string(2000, 'b'));
  tmp_.Write("src/sub/c.txt", "333");
  const time_t newest = 1700000000;
  struct timespec times[2] = {{newest, 0}, {newest, 0}};
  ::utimensat(AT_FDCWD, (tmp_ / "src/sub/c.txt").c_str(), times, 0);
  times[0].tv_sec = times[1].tv_sec = newest - 100;
  ::utimensat(AT_FDCWD, (tmp_ / "src/a.txt").c_str(), times, 0);
  ::utimensat(AT_FDCWD, (tmp_ / "src/sub/b.txt").c_str(), times, 0);
  FileFacts facts;
  facts.mtime = newest;
  const std::string at = IsoTime(facts, false);
  s_.titlememo = {"<PATH>: <FILES> in <FOLDERS>, <BYTES> (<HBYTES>) <NEWEST>", "<!--<FILES>-->"};
  s_.footermemo = {"<FILES> files in <FOLDERS> folders, <BYTES> bytes (<HBYTES>), <PLAYTIME>",
                   "<!--<FILES>--> <NEWEST>"};
  Run();
  const std::string older = IsoTime(FileFacts{.mtime = newest - 100}, false);
  EXPECT_EQ(List(), CrLfLines({"<PATH>: 1 in 1, 1 (1 B) " + older, "<!--1-->", "a.txt",
                               "1 files in 1 folders, 1 bytes (1 B), 0:00", "<!--1--> " + older}));
  TreeMode();
  s_.indent = false;
  Run();
  EXPECT_EQ(List(),
            CrLfLines({"\\src: 3 in 2, 2004 (2.0 KiB) " + at, "<!--3-->", "\\src", "a.txt",
                       "\\src\\sub", "b.txt", "c.txt",
                       "3 files in 2 folders, 2004 bytes (2.0 KiB), 0:00", "<!--3--> " + at}));
  PerDirectory("index.txt");
  Run();
  EXPECT_EQ(
      List("src/sub/index.txt"),
      CrLfLines({"\\src\\sub: 2 in 1, 2003 (2.0 KiB) " + at, "<!--2-->", "\\src\\sub", "b.txt",
                 "c.txt", "2 files in 1 folders, 2003 bytes (2.0 KiB), 0:00", "<!--2--> " + at}));
}

// A title that sums its list is written when the list is closed, and gives
// what the footer gives in every kind of list: one common list, a list in
// every folder (an empty one too), the lists of an index, which wait for
// their subfolders, and lists made on threads of their own.
TEST_F(ListRunTest, ATitleGivesTheTotalsOfItsFooterInEveryKindOfList) {
  tmp_.Write("src/a.txt", "1");
  tmp_.Write("src/sub/b.txt", "22");
  tmp_.Write("src/sub/deep/c.txt", "333");
  tmp_.MakeDir("src/empty");
  const std::string totals = "<FILES> <FOLDERS> <BYTES> <HBYTES> <PLAYTIME> <NEWEST>";
  const struct {
    const char* name;
    std::function<void()> job;
    std::vector<std::string> lists;
    bool threads = false;
  } cases[] = {
      {"common list", [&] { TreeMode(); }, {"list.txt"}},
      {"a list in every folder",
       [&] { PerDirectory("index.txt"); },
       {"src/index.txt", "src/sub/index.txt", "src/sub/deep/index.txt", "src/empty/index.txt"}},
      {"an index",
       [&] {
         PerDirectory("index.txt");
         s_.subfolderline = "<SUBNAME> <SUBFILES>";
       },
       {"src/index.txt", "src/sub/index.txt", "src/sub/deep/index.txt"}},
      {"on threads",
       [&] {
         PerDirectory("index.txt");
         s_.subfolderline = "<SUBNAME> <SUBFILES>";
       },
       {"src/index.txt", "src/sub/index.txt", "src/sub/deep/index.txt"},
       true},
  };
  const TJobSettings base = s_;
  for (const auto& c : cases) {
    s_ = base;
    s_.skipempty = false;
    c.job();
    s_.titlememo = {"title " + totals, "second"};
    s_.footermemo = {"footer " + totals};
    if (c.threads)
      RunPlanned(
          PlanRun(s_), fs_, [this] { return fs_.ForAnotherThread(); }, 4, observer_);
    else
      Run();
    for (const std::string& name : c.lists) {
      const std::string list = List(name);
      const size_t title_end = list.find("\r\n");
      ASSERT_NE(title_end, std::string::npos) << c.name << " " << name;
      const std::string title = list.substr(0, title_end);
      ASSERT_TRUE(title.starts_with("title ")) << c.name << " " << list;
      EXPECT_TRUE(list.substr(title_end + 2).starts_with("second\r\n")) << c.name << " " << list;
      EXPECT_TRUE(list.ends_with("footer " + title.substr(6) + "\r\n")) << c.name << " " << list;
    }
    // The sums themselves: the tree, a folder, the empty one.
    const std::string first = List(c.lists.front());
    EXPECT_TRUE(
        first.starts_with(c.lists.size() > 1 ? "title 1 1 1 1 B 0:00 2" : "title 3 4 6 6 B 0:00 2"))
        << c.name << " " << first;
    if (c.lists.size() == 4)
      EXPECT_TRUE(List(c.lists.back()).starts_with("title 0 1 0 0 B 0:00 \r\n")) << c.name;
  }
}

// A common list too long to hold waits for its title in a scratch file,
// which leaves nothing behind; the lines come back as they were made, line
// ends and all.
TEST_F(ListRunTest, ALongListWaitsForItsTitleInAScratchFile) {
  for (int i = 0; i < 300; ++i) tmp_.Write("src/f" + std::to_string(1000 + i) + ".txt", "");
  const std::string filler(1000, 'x');
  s_.filebox1 = {filler + " <NAME><EOL>second half"};
  s_.titlememo = {"<FILES> files"};
  s_.footermemo = {"end <FILES>"};
  Run();
  std::string expected = "300 files\r\n";
  for (int i = 0; i < 300; ++i)
    expected += filler + " f" + std::to_string(1000 + i) + "\r\nsecond half\r\n";
  expected += "end 300\r\n";
  EXPECT_EQ(List(), expected);
  EXPECT_GT(expected.size(), SpooledLines::kMostHeldBytes);
  EXPECT_EQ(Entries(tmp_.path()), 2);  // src and the list
}

// A CSV list with a header row: a quoted field holds any name.
TEST_F(ListRunTest, QuotedCsvFieldsHoldAnyName) {
  tmp_.Write("src/plain.txt", "1");
  tmp_.Write("src/comma, \"quoted\".txt", "22");
  s_.valuefor = "csv";
  s_.titlememo = {"name,size"};
  s_.filebox1 = {"\"<NAME>.<EXT>\",<SIZE>"};
  fs_.SetCodePage(CodePage("UTF-8"));
  Run();
  EXPECT_EQ(List(), CrLfLines({"name,size", "\"comma, \"\"quoted\"\".txt\",2", "\"plain.txt\",1"}));
}

TEST_F(ListRunTest, TheTextOfAFileTheCodePageCannotNameIsCut) {
  tmp_.Write("src/中.txt", "head <<inside>> tail");
  tmp_.Write("src/z\xFE.txt", "<<bytes>>");
  s_.filebox1 = {"<NAME>.<EXT> [<CUTTEXT>]"};
  s_.cutstart = "<<";
  s_.cutend = ">>";
  Run();
  EXPECT_EQ(List(), CrLfLines({"?.txt [inside]", "z?.txt [bytes]"}));
}

TEST_F(ListRunTest, ATreeDeeperThanAPathTheKernelTakesWhole) {
  // 20 levels of 250-byte names: past PATH_MAX from level 17.
  const std::string level(250, 'd');
  tmp_.MakeDir("src");
  int dir = ::open((tmp_ / "src").c_str(), O_PATH | O_DIRECTORY);
  for (int i = 0; i < 20; ++i) {
    ASSERT_EQ(::mkdirat(dir, level.c_str(), 0755), 0) << i;
    const int next = ::openat(dir, level.c_str(), O_PATH | O_DIRECTORY);
    ::close(dir);
    dir = next;
  }
  const int file = ::openat(dir, "bottom.txt", O_WRONLY | O_CREAT, 0644);
  ASSERT_EQ(::write(file, "xyz", 3), 3);
  ::close(file);
  ::close(dir);
  PerDirectory("index.txt");
  s_.skipempty = false;
  s_.dirbox1 = {"<1DIR>"};
  s_.filebox1 = {"<NAME>.<EXT> <SIZE>"};
  Run();
  EXPECT_EQ(observer_.summary.folders, 21);
  EXPECT_EQ(observer_.summary.files, 1);
  EXPECT_TRUE(observer_.summary.skipped_lists.empty());
  // The deepest list, read back through the file system.
  std::string name = "T:\\src";
  for (int i = 0; i < 20; ++i) name += "\\" + level;
  const std::unique_ptr<TextReader> deepest = fs_.OpenText(name + "\\index.txt");
  EXPECT_EQ(deepest->ReadLine(), std::string(20, ' ') + level);
  EXPECT_EQ(deepest->ReadLine(), std::string(21, ' ') + "bottom.txt 3");
}

// A name holding a line feed or a backslash is listed by its host name,
// shown with "?", counted and named; its facts are its own.
TEST_F(ListRunTest, NamesWithControlCharactersOrBackslashesAreListedWithQuestionMarks) {
  tmp_.Write("src/ok.txt", "");
  tmp_.Write("src/bad\nname.txt", "12");
  tmp_.Write("src/back\\slash.txt", "123");
  tmp_.Write("src/bad\ndir/x.txt", "");
  TreeMode();
  s_.indent = false;
  s_.filebox1 = {"<NAME>.<EXT> <SIZE>"};
  Run();
  EXPECT_EQ(List(), CrLfLines({"\\src", "back?slash.txt 3", "bad?name.txt 2", "ok.txt 0",
                               "\\src\\bad?dir", "x.txt 0"}));
  EXPECT_EQ(observer_.summary.inexact_names, 3);
  ASSERT_EQ(observer_.summary.passed_over.size(), 3u);
  for (const PassedOver& entry : observer_.summary.passed_over)
    EXPECT_EQ(entry.reason, PassedOverReason::kInexactName);
  EXPECT_EQ(fs_.HostPath(observer_.summary.passed_over[0].path), tmp_ / "src/back\\slash.txt");
  EXPECT_EQ(fs_.HostPath(observer_.summary.passed_over[2].path), tmp_ / "src/bad\ndir");
}

// A play-list entry leads a player to the file by its real name: a "\\" of
// a name stays one whatever the separators' style, bytes that are not
// UTF-8 stay as they are in a UTF-8 list, a Cyrillic name takes the
// Windows-1251 list's bytes; only a line feed, which would end the line,
// is "?". A plain line still shows "?" for each.
TEST_F(ListRunTest, PlayListEntriesKeepTheRealNames) {
  tmp_.Write("src/in\\dir/back\\slash.mp3", "");
  tmp_.Write("src/bad\xFF.mp3", "");
  tmp_.Write("src/line\nfeed.mp3", "");
  tmp_.Write("src/Песня\\1.mp3", "");
  s_.indent = false;
  s_.filebox1 = {"<NAME>|<m3uENTRY>"};
  s_.slash2 = true;
  s_.doubleslash = true;
  TreeMode();
  fs_.SetCodePage(CodePage("UTF-8"));
  s_.codepage = "UTF-8";
  Run();
  EXPECT_EQ(List(), CrLfLines({"/src", "bad\xEF\xBF\xBD|src/bad\xFF.mp3",
                               "line?feed|src/line?feed.mp3", "Песня?1|src/Песня\\1.mp3",
                               "/src/in?dir", "back?slash|src/in\\dir/back\\slash.mp3"}));
  fs_.SetCodePage(CodePage("WINDOWS-1251"));
  s_.codepage = "WINDOWS-1251";
  Run();
  EXPECT_NE(List().find("|src/\xCF\xE5\xF1\xED\xFF\\1.mp3\r\n"), std::string::npos) << List();
}

TEST_F(ListRunTest, AThousandLevelDeepTree) {
  std::string host = tmp_ / "src";
  ASSERT_EQ(::mkdir(host.c_str(), 0755), 0);
  for (int i = 0; i < 1000; ++i) {
    host += "/d";
    ASSERT_EQ(::mkdir(host.c_str(), 0755), 0) << i;
  }
  std::ofstream(host + "/bottom.txt").put('x');
  TreeMode();
  s_.dirbox1 = {"<1DIR>"};
  Run();
  std::string path = "\\src";
  for (int i = 0; i < 1000; ++i) path += "\\d";
  EXPECT_EQ(List(),
            CrLfLines({std::string(1000, ' ') + "d", std::string(1001, ' ') + "bottom.txt"}));
  EXPECT_EQ(observer_.progress.back(), "T:" + path + "\\bottom.txt");
}

TEST_F(ListRunTest, ABasenameWithASeparatorIsRefusedBeforeAnythingIsWritten) {
  tmp_.Write("src/a.txt", "");
  for (const char* name : {"..\\escape.txt", "../escape.txt", "sub/x"}) {
    PerDirectory(name);
    s_.titlememo = {"t"};
    EXPECT_EQ(RefusedFor(), std::vector<StartProblem>{StartProblem::kBadBasename}) << name;
  }
  EXPECT_EQ(Entries(tmp_.path()), 1);
  EXPECT_EQ(Entries(tmp_ / "src"), 1);
}

// A folder that cannot be read is passed over and named with the reason;
// the rest of the tree is listed. The start folder that cannot be read
// ends the run.
TEST_F(ListRunTest, AnUnreadableSubdirectoryIsPassedOverAndNamed) {
  tmp_.Write("src/a.txt", "");
  tmp_.Write("src/locked/b.txt", "");
  tmp_.Write("src/z/c.txt", "");
  fs::permissions(tmp_.path(), fs::perms::all);  // the list may be written by anyone
  fs::permissions(tmp_ / "src/locked", fs::perms::none);
  TreeMode();
  s_.indent = false;
  s_.footermemo = {"footer"};
  // Root reads through permission bits: the run goes in a child that drops
  // its rights to those of "nobody".
  tmp_.Write("list.txt", "old");
  ExpectAsUnprivilegedUser([&] {
    const bool walked = RunError() == "no error" &&
                        List() == CrLfLines({"\\src", "a.txt", "\\src\\z", "c.txt", "footer"}) &&
                        observer_.summary.passed_over ==
                            std::vector<PassedOver>{{"T:\\src\\locked",
                                                     PassedOverReason::kUnreadableFolder,
                                                     "File access denied"}};
    s_.startfrom = "T:\\src\\locked";
    tmp_.Write("list.txt", "old");
    return walked && ErrorReport(RunError()) == "File access denied." && List() == "old";
  });
}

// Faults no disk can be made to show on cue, over the same tree in memory.
class ListRunFaultTest : public ListRunTest {
 protected:
  ListRunFaultTest() { AddTree(fs_); }
  static void AddTree(MemoryFileSystem& fs) {
    for (const char* name : {"T:\\src\\a.txt", "T:\\src\\sub\\b.txt", "T:\\src\\sub\\c.txt"})
      fs.AddFile(name);
  }
  std::string RunError() { return ListRunTest::RunError(&fs_); }
  std::string List(const std::string& name = "T:\\list.txt") const {
    return fs_.Contents(name).value_or("(none)");
  }

  MemoryFileSystem fs_;
};

// Names a host may give but no drive path or list line can hold as they are
// are listed with "?"; a file deleted between the listing and the look at its facts still
// has its line, with the size of a file not found (-1) and no date.
TEST_F(ListRunFaultTest, NamesNoLineCanHoldAndAFileThatVanishes) {
  fs_.AddFileIn("T:\\src", "back\\slash.txt", "x");
  fs_.AddFileIn("T:\\src", "tab\there.txt", "x");
  fs_.AddFile("T:\\src\\b.txt", "bb", 0x5A8C6000);
  fs_.VanishAfterListing("T:\\src\\b.txt");
  s_.filebox1 = {"<NAME>.<EXT> <SIZE> <DATE>"};
  EXPECT_EQ(RunError(), "no error");
  EXPECT_EQ(List(), CrLfLines({"a.txt 0 ", "b.txt -1 ", "back?slash.txt 1 ", "tab?here.txt 1 "}));
}

// A file that cannot be opened, or that is removed between its listing and
// its read, is named with the system's reason and the rest listed, on one
// thread and on several.
TEST_F(ListRunFaultTest, AFileThatCannotBeOpenedIsNamedAndTheRestListed) {
  const struct {
    const char* what;
    std::function<void(MemoryFileSystem&)> fault;
    const char* reason;
  } cases[] = {
      {"cannot be opened",
       [](MemoryFileSystem& fs) { fs.FailOn(MemoryFileSystem::Op::kOpenStream, "T:\\src\\b.mp3"); },
       "File access denied"},
      {"removed after its listing",
       [](MemoryFileSystem& fs) { fs.VanishAfterListing("T:\\src\\b.mp3"); }, "File not found"},
  };
  // The file is opened by its line's tag, or only by the order of the files.
  const struct {
    const char* order;
    const char* line;
  } readers[] = {{"name", "<NAME>.<EXT> <audioARTIST>"},
                 {"track", "<NAME>.<EXT> "},
                 {"taken", "<NAME>.<EXT> "}};
  for (const auto& c : cases)
    for (const auto& reader : readers)
      for (const int jobs : {1, 4}) {
        SCOPED_TRACE(std::string(c.what) + ", order " + reader.order + ", jobs " +
                     std::to_string(jobs));
        MemoryFileSystem memory;
        for (const char* name : {"T:\\src\\a.mp3", "T:\\src\\b.mp3", "T:\\src\\c.mp3"})
          memory.AddFile(name, "x");
        c.fault(memory);
        TJobSettings s = s_;
        s.order = reader.order;
        s.filebox1 = {reader.line};
        RecordingObserver observer;
        const RunPlan plan = PlanRun(s);
        RunStack stack(
            plan, memory, [&memory] { return memory.ForAnotherThread(); }, jobs);
        EXPECT_NO_THROW(RunJob(plan, stack.io(), observer));
        EXPECT_EQ(memory.Contents("T:\\list.txt").value_or("(none)"),
                  CrLfLines({"a.mp3 ", "c.mp3 "}));
        EXPECT_EQ(observer.summary.passed_over,
                  (std::vector<PassedOver>{
                      {"T:\\src\\b.mp3", PassedOverReason::kUnreadableFile, c.reason}}));
      }
}

// A file whose reading fails and a folder that cannot be listed are named with the reason; the rest of the tree is
// listed, in a common list and in the lists of every folder, on one thread
// and on several.
TEST_F(ListRunFaultTest, WhatCannotBeReadIsNamedAndTheRestListed) {
  fs_.AddFile("T:\\src\\a.txt", "<a>");
  fs_.AddFile("T:\\src\\sub\\b.txt", "<b>");
  fs_.AddFile("T:\\src\\sub\\c.txt", "<c>");
  fs_.AddFile("T:\\src\\dir\\d.txt", "<d>");
  const struct {
    const char* what;
    std::function<void(MemoryFileSystem&)> fault;
    PassedOver named;
    std::vector<std::string> lines;  // of every list, in walk order
  } cases[] = {
      {"a failing read",
       [](MemoryFileSystem& fs) { fs.FailReadsAfter("T:\\src\\sub\\b.txt", 0, 101); },
       {"T:\\src\\sub\\b.txt", PassedOverReason::kUnreadableFile, "Disk full"},
       {"\\src", "a.txt a", "\\src\\dir", "d.txt d", "\\src\\sub", "c.txt c"}},
      {"a folder that cannot be listed",
       [](MemoryFileSystem& fs) { fs.FailOn(MemoryFileSystem::Op::kListFiles, "T:\\src\\dir"); },
       {"T:\\src\\dir", PassedOverReason::kUnreadableFolder, "File access denied"},
       {"\\src", "a.txt a", "\\src\\sub", "b.txt b", "c.txt c"}},
  };
  TreeMode();
  s_.indent = false;
  s_.filebox1 = {"<NAME>.<EXT> <CUTTEXT>"};
  s_.cutstart = "<";
  s_.cutend = ">";
  for (const auto& c : cases)
    for (const bool per_folder : {false, true})
      for (const int jobs : {1, 4}) {
        SCOPED_TRACE(std::string(c.what) + (per_folder ? ", per folder" : "") + ", jobs " +
                     std::to_string(jobs));
        MemoryFileSystem memory;
        AddTree(memory);
        for (const char* name : {"T:\\src\\a.txt", "T:\\src\\sub\\b.txt", "T:\\src\\sub\\c.txt",
                                 "T:\\src\\dir\\d.txt"})
          memory.AddFile(name, "<" + std::string(1, name[std::strlen(name) - 5]) + ">");
        c.fault(memory);
        TJobSettings s = s_;
        if (per_folder) {
          s.list4dir0 = false;
          s.list4dir1 = true;
          s.basename = "index.txt";
        }
        RecordingObserver observer;
        const RunPlan plan = PlanRun(s);
        RunStack stack(plan, memory, [&memory] { return memory.ForAnotherThread(); }, jobs);
        EXPECT_NO_THROW(RunJob(plan, stack.io(), observer));
        EXPECT_EQ(observer.summary.passed_over, std::vector<PassedOver>{c.named});
        std::string all;
        if (!per_folder)
          all = memory.Contents("T:\\list.txt").value_or("(none)");
        else
          for (const char* list : {"T:\\src\\index.txt", "T:\\src\\dir\\index.txt",
                                   "T:\\src\\sub\\index.txt"})
            all += memory.Contents(list).value_or("");
        std::string expected;
        for (const std::string& line : c.lines) expected += line + "\r\n";
        EXPECT_EQ(all, expected);
      }
}

// A failure or a cancel leaves the list being written as it was before the
// run and tells which.
TEST_F(ListRunFaultTest, AFailureOrACancelLeavesTheListBeingWrittenAsItWas) {
  TreeMode();
  s_.indent = false;
  s_.filebox1 = {"<NAME>"};
  s_.titlememo = {"title"};
  s_.footermemo = {"footer"};
  using Op = MemoryFileSystem::Op;
  const struct {
    const char* what;
    std::function<void(MemoryFileSystem&)> fault;
    std::string error;
  } cases[] = {
      {"listing", [](MemoryFileSystem& fs) { fs.FailOn(Op::kListFiles, "T:\\src", 5); },
       "File access denied"},
      {"writing", [](MemoryFileSystem& fs) { fs.FailAtCall(Op::kWriteLine, 3, 101); }, "Disk full"},
      {"closing", [](MemoryFileSystem& fs) { fs.FailOn(Op::kClose, "T:\\list.txt", 101); },
       "Disk full"},
      {"cancel", [&](MemoryFileSystem&) { observer_.cancel_after = 3; }, RunCancelled().what()},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    MemoryFileSystem fs;
    AddTree(fs);
    fs.AddFile("T:\\list.txt", "old\r\n");
    observer_ = RecordingObserver{};
    c.fault(fs);
    EXPECT_EQ(ListRunTest::RunError(&fs), c.error);
    EXPECT_EQ(fs.Contents("T:\\list.txt"), "old\r\n");
    EXPECT_EQ(observer_.left, std::vector<std::string>{"T:\\list.txt"});
    EXPECT_EQ(observer_.events, (std::vector<std::string>{"busy", "idle"}));
  }
}

// With a list per directory a list that cannot be written is left out, as it
// was, and named with the reason; the other directories get theirs, just as
// they would with that list written (the counter runs on through it).
TEST_F(ListRunFaultTest, APerDirectoryListThatCannotBeWrittenIsLeftOut) {
  fs_.AddFile("T:\\src\\sub\\index.txt", "old");
  fs_.AddFile("T:\\src\\sub2\\d.txt");
  fs_.AddDir("T:\\src\\sub2\\index.txt");  // a folder in the list's place
  fs_.AddFile("T:\\src\\sub3\\e.txt");
  fs_.FailAtCall(MemoryFileSystem::Op::kWriteLine, 5, 101);  // c.txt in the sub list
  PerDirectory("index.txt");
  s_.indent = false;
  s_.filebox1 = {"<#> <NAME>.<EXT>"};
  s_.cntstart = "1";
  s_.cntdir = false;
  s_.cntall = true;
  EXPECT_EQ(RunError(), "no error");
  EXPECT_EQ(List("T:\\src\\index.txt"), CrLfLines({"\\src", "1 a.txt"}));
  EXPECT_EQ(List("T:\\src\\sub\\index.txt"), "old");
  EXPECT_EQ(List("T:\\src\\sub3\\index.txt"), CrLfLines({"\\src\\sub3", "5 e.txt"}));
  EXPECT_EQ(observer_.summary.files, 5);
  EXPECT_EQ(observer_.summary.skipped_lists,
            (std::vector<LeftOutList>{{"T:\\src\\sub\\index.txt", "Disk full"},
                                      {"T:\\src\\sub2\\index.txt", "A folder, not a regular file"}}));
  EXPECT_EQ(observer_.summary.lists, 4);
}

}  // namespace
}  // namespace catalix
