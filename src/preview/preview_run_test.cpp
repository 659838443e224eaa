/*
 * Checks previews by running one job twice over a temporary tree: first through RunPreview, then
 * as a real run whose list file on disk is the expected text. Snapshots taken around the preview
 * show that it changed nothing, which is why it has to come before the real run that writes into
 * the same tree. The table tests start from one basic job and let each case change a few settings.
 * Other tests cover refused jobs, the line and time limits, cancelling, failing runs and
 * unreadable folders.
 */
#include "preview/preview_run.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <map>
#include <tuple>

#include "generator/list_run.h"
#include "generator/start_checks.h"
#include "platform/errors.h"
#include "platform/posix_file_system.h"
#include "testing/test_song_drive.h"
#include "testing/test_temp_dir.h"
#include "testing/test_unprivileged.h"

namespace catalix {
namespace {

namespace fs = std::filesystem;

// Lines as a list file holds them.
std::string Joined(const std::vector<std::string>& lines) {
  std::string out;
  // The last line gets its CR LF too, so the result equals a whole list file only when that file
  // ends with a line end.
  for (const std::string& line : lines) out += line + "\r\n";
  return out;
}

// Every entry below `root`: kind, size, modification time and contents.
using Snapshot =
    std::map<std::string, std::tuple<bool, uintmax_t, fs::file_time_type, std::string>>;
// Modification times are compared along with contents, so a file rewritten with the same bytes
// still shows as a change, and a folder below `root` shows an entry created in it and removed
// again.
Snapshot Take(const std::string& root) {
  Snapshot snap;
  for (const fs::directory_entry& e : fs::recursive_directory_iterator(root)) {
    const bool dir = e.is_directory();
    // A folder gets size 0 and no contents, because file_size() and ReadFile() are meant for
    // regular files.
    snap[e.path().string()] = {dir, dir ? 0 : e.file_size(), e.last_write_time(),
                               dir ? "" : ReadFile(e.path().string())};
  }
  return snap;
}

// A small MP3 file: two frame headers and an ID3v1 tag.
std::string Mp3(const std::string& title, const std::string& artist, int track) {
  std::string bytes(2000, '\0');
  bytes.replace(0, 4, "\xFF\xFB\x90\x64");
  bytes.replace(417, 4, "\xFF\xFB\x90\x64");
  // An ID3v1 tag is the last 128 bytes of a file: 1872 + 128 = 2000, the length of `bytes`.
  // Changing one of these numbers means changing the others.
  bytes.replace(1872, 128, Id3v1Block(title, artist, "Album", "1999", "", track, 17));
  return bytes;
}

// The error report of a real run, empty when it succeeds.
std::string RealRun(const TJobSettings& settings, FileSystem& fs) {
  SilentObserver observer;
  // Only Error is turned into a report; an exception of another type leaves this function and
  // fails the test that called it.
  try {
    RunJob(settings, fs, observer);
  } catch (const Error& e) {
    return ErrorReport(e.what());
  }
  return "";
}

// A job over the tree T:\src into T:\list.txt.
TJobSettings Job() {
  TJobSettings s;
  s.startfrom = "T:\\src";
  // The list lies beside the source folder, not in it, so a list left by an earlier real run is
  // not among the files of the next one.
  s.singlename = "T:\\list.txt";
  s.filebox1 = {"<NAME>.<EXT>"};
  s.slash1 = true;  // the backslash paths of the drive form
  s.slash2 = false;
  s.crlf = true;  // and the CR LF line ends of the Windows-1251 program
  return s;
}

// A temporary directory mapped as drive T.
class PreviewRunTest : public ::testing::Test {
 protected:
  // `fs_` is built from the path of `tmp_`, so `tmp_` has to stay declared before it: members are
  // initialised in the order of their declaration.
  PreviewRunTest() : fs_(DriveMap("T=" + tmp_.path()), CodePage("WINDOWS-1251")) {}

  // Takes `s_` and `cancel_` as they are at the call, so a test sets both up first and may change
  // them between two previews.
  PreviewResult Preview(const PreviewLimits& limits = {}) {
    return RunPreview(
        s_, fs_, [this] { return fs_.ForAnotherThread(); }, cancel_, limits);
  }
  // This member hides the free function of the same name, hence the qualified call.
  std::string RealRun() { return catalix::RealRun(s_, fs_); }

  TestTempDir tmp_;
  PosixFileSystem fs_;
  TJobSettings s_ = Job();
  std::atomic<bool> cancel_{false};
};

TEST(PreviewRunTableTest, ShowsWhatARealRunWritesAndWritesNothing) {
  const struct {
    const char* name;
    // Changes the job that Job() returns; settings a case does not touch keep the values from
    // there.
    std::function<void(TJobSettings&)> job;
    const char* list;  // the list file the real run writes, below the temporary directory
  } cases[] = {
      {"single directory",
       [](TJobSettings& s) {
         s.titlememo = {"List of <PATH>"};
         s.filebox1 = {"<#>. <NAME>.<EXT> <SIZE> <DATE> <TIME>"};
         s.footermemo = {"<#> files in <DRIVE>:<PATH>", ""};
         s.cntstart = "1";
       },
       "list.txt"},
      {"common list",
       [](TJobSettings& s) {
         s.subdir = true;
         s.indent = false;
         s.dirbox1 = {"<PATH>\\", "== <PATH>"};
         // Two templates for a tree that goes three folders deep (src, sub, deeper), so the
         // deepest level has no template of its own.
         s.filebox1 = {"<NAME>.<EXT> <KSIZE>", "<PATH>\\<NAME>.<EXT> <#>"};
         s.titlememo = {"Tree <PATH>"};
         s.footermemo = {"<#> end"};
         s.skipempty = false;
       },
       "list.txt"},
      {"one list per directory",
       [](TJobSettings& s) {
         s.subdir = true;
         // The fields are written directly, without the radio button handling of SettingsSink, so
         // a case has to turn one switch off as well as the other on.
         s.list4dir0 = false;
         s.list4dir1 = true;
         s.basename = "index.txt";
         s.cntall = false;
         s.cntdir = true;
         s.dirbox1 = {"<PATH>"};
         s.filebox1 = {"<#> <NAME>"};
         s.titlememo = {"in <PATH>"};
         s.footermemo = {"<#> <BACKPATH>"};
       },
       "src/index.txt"},
      {"MP3",
       [](TJobSettings& s) {
         s.subdir = true;
         s.mask1box = {"*.mp3"};
         s.filebox1 = {"<mp3ARTIST> - <mp3TITLE> (<mp3TRACK>, <mp3GENRE>, <mp3YEAR>) <SIZE>"};
       },
       "list.txt"},
      {"cut text",
       [](TJobSettings& s) {
         s.subdir = true;
         // Picks B.html, whose title is on its first line, and deeper/e.html, where other text and
         // a line end come before it.
         s.mask1box = {"*.html"};
         s.cutstart = "<title>";
         s.cutend = "</title>";
         s.filebox1 = {"<NAME>: <CUTTEXT>"};
       },
       "list.txt"},
      {"tab indentation",
       [](TJobSettings& s) {
         s.subdir = true;
         s.ind_space = false;
         s.ind_tab = true;
         s.dirbox1 = {"[<PATH>]"};
       },
       "list.txt"},
      {"indentation text and forward slashes",
       [](TJobSettings& s) {
         s.subdir = true;
         s.ind_space = false;
         s.ind_user = true;
         s.ind_text = ".\\";
         s.slash1 = false;
         s.slash2 = true;
         s.dirbox1 = {"<PATH>\\"};
         s.filebox1 = {"<PATH>\\<NAME>.<EXT>"};
       },
       "list.txt"},
      {"replacement pairs",
       [](TJobSettings& s) {
         s.subdir = true;
         s.repl0box = {"01: sub", "02: txt"};
         s.repl1box = {"01: <Part>", "02: text"};
         s.dirbox1 = {"<^PATH>"};
         s.filebox1 = {"<^PATH>\\<^NAME>.<^EXT>"};
       },
       "list.txt"},
      {"masks twice and an exclusion",
       [](TJobSettings& s) {
         s.subdir = true;
         // C.TXT.bak can fit only the second mask, as it does not end in "txt".
         s.mask1box = {"*.txt", "*.TXT*"};
         s.excl1box = {"other"};
       },
       "list.txt"},
      {"totals in the title of a common list",
       [](TJobSettings& s) {
         s.subdir = true;
         // The title is the first line of the list, yet its totals are known only after the walk,
         // so the preview must come to the same numbers before it can show that line.
         s.titlememo = {"<FILES> files, <BYTES> bytes, <FOLDERS> folders"};
         s.footermemo = {"<FILES>"};
       },
       "list.txt"},
      {"totals in the title of an index's list, which waits for its subfolders",
       [](TJobSettings& s) {
         s.subdir = true;
         s.list4dir0 = false;
         s.list4dir1 = true;
         s.basename = "index.txt";
         s.subfolderline = "<SUBNAME>: <SUBFILES>";
         s.titlememo = {"<FILES> files, <BYTES> bytes"};
       },
       "src/index.txt"},
      {"list inside the listed directory",
       [](TJobSettings& s) {
         // The list lies in the folder it lists: the real run has it there on disk, the preview
         // only in memory, and both must treat that entry alike.
         s.singlename = "T:\\src\\list.txt";
         s.titlememo = {"title"};
         s.filebox1 = {"<NAME>.<EXT> <SIZE>"};
       },
       "src/list.txt"},
  };
  for (const auto& c : cases) {
    // Each case on a fresh tree: the real run writes into it.
    TestTempDir tmp;
    PosixFileSystem fs(DriveMap("T=" + tmp.path()), CodePage("WINDOWS-1251"));
    tmp.Write("src/a.txt", "hello");
    tmp.Write("src/B.html", "<html><title>Bee page</title>\r\n");
    tmp.Write("src/song.mp3", Mp3("First Song", "Band", 1));
    tmp.Write("src/sub/c.txt", "cc");
    tmp.Write("src/sub/C.TXT.bak", "");
    tmp.Write("src/sub/deeper/d.mp3", Mp3("Deep Song", "Other Band", 12));
    tmp.Write("src/sub/deeper/e.html", "x\r\n<title>Deep</title> y\r\n");
    tmp.Write("src/other/f.txt", "f");
    // A folder without files, which matters to the case that turns `skipempty` off.
    tmp.MakeDir("src/empty");
    TJobSettings s = Job();
    c.job(s);

    const Snapshot before = Take(tmp.path());
    std::atomic<bool> cancel{false};
    // Default limits: the lists of these cases stay well below 200 lines, so kComplete is expected
    // and the whole text can be compared.
    const PreviewResult preview = RunPreview(
        s, fs, [&fs] { return fs.ForAnotherThread(); }, cancel);
    EXPECT_EQ(Take(tmp.path()), before) << c.name;

    // An assertion, since without a successful real run there is no list to compare with; it ends
    // the whole test, not just this case.
    ASSERT_EQ(RealRun(s, fs), "") << c.name;
    EXPECT_EQ(preview.end, PreviewEnd::kComplete) << c.name;
    EXPECT_EQ(preview.start_directory_list, s.list4dir1) << c.name;
    EXPECT_EQ(Joined(preview.lines), ReadFile(tmp / c.list)) << c.name;
  }
}

TEST_F(PreviewRunTest, AJobTheChecksRefuseGivesTheirMessages) {
  s_.startfrom = "";
  s_.filebox1 = {};
  const Snapshot before = Take(tmp_.path());
  const PreviewResult preview = Preview();
  EXPECT_EQ(preview.end, PreviewEnd::kRefused);
  // Comparing whole vectors also fixes the order of the problems: the missing source comes before
  // the missing template.
  EXPECT_EQ(preview.check_problems,
            (std::vector<StartProblem>{StartProblem::kNoSource, StartProblem::kNoTemplate}));
  EXPECT_TRUE(preview.lines.empty());
  EXPECT_EQ(Take(tmp_.path()), before);
}

// The time limit stops the preview in the middle of a long read too: a
// <CUTTEXT> of a sparse file of 1 TiB, which would take minutes to read.
TEST_F(PreviewRunTest, TheTimeLimitStopsALongRead) {
  tmp_.Write("src/huge.txt", "");
  // Growing the file leaves a hole that takes up hardly any disk space and reads as zero bytes.
  // The shift is done in 64 bits because 1 << 40 does not fit an int.
  std::filesystem::resize_file(tmp_ / "src/huge.txt", int64_t{1} << 40);
  s_.filebox1 = {"<NAME> <CUTTEXT>"};
  // The zeros never match this mark, so the search for it would go on to the end of the file. As
  // this is the only entry, a check made just between entries could not stop it.
  s_.cutstart = "<start>";
  s_.cutend = "<end>";
  const auto start = std::chrono::steady_clock::now();
  const PreviewResult preview = Preview({200, std::chrono::milliseconds(100)});
  EXPECT_EQ(preview.end, PreviewEnd::kTimeLimit);
  // Far more than the 100 ms limit, to allow for a slow machine, and still far less than reading
  // the file would take.
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(10));
}

TEST_F(PreviewRunTest, StopsAtTheLimitsAndOnCancel) {
  // Counting from 1000 gives all names four digits, so no name is the beginning of another and an
  // exclusion hits just one file.
  for (int i = 0; i < 250; ++i) tmp_.Write("src/f" + std::to_string(1000 + i) + ".txt", "");
  s_.titlememo = {"title"};
  s_.filebox1 = {"<#> <NAME>"};
  const struct {
    const char* name;
    int files;  // of the 250 listed
    int footer_lines;
    PreviewLimits limits;
    bool cancel;
    PreviewEnd end;
    // Lines expected in the preview: title, files and footer, cut at the limit. 1 + 199 = 200 is
    // still complete, 1 + 200 = 201 is one too many, and 1 + 198 + 5 = 204 is cut within the
    // footer. With no time or a set cancel flag only the title is left.
    size_t lines;
  } cases[] = {
      {"200 lines in all", 199, 0, {}, false, PreviewEnd::kComplete, 200},
      {"one line more", 200, 0, {}, false, PreviewEnd::kLineLimit, 200},
      {"many more", 250, 0, {}, false, PreviewEnd::kLineLimit, 200},
      {"the footer past the limit", 198, 5, {}, false, PreviewEnd::kLineLimit, 200},
      {"no time to walk",
       250,
       0,
       {200, std::chrono::milliseconds(0)},
       false,
       PreviewEnd::kTimeLimit,
       1},
      {"cancelled", 250, 0, {}, true, PreviewEnd::kCancelled, 1},
      {"a smaller line limit",
       250,
       0,
       {10, std::chrono::milliseconds(1000)},
       false,
       PreviewEnd::kLineLimit,
       10},
  };
  for (const auto& c : cases) {
    s_.excl1box = {};
    // Excludes the files from number `files` on: for 199 these are f1199 to f1249, 51 names, which
    // leaves 199 of the 250.
    for (int i = c.files; i < 250; ++i) s_.excl1box.push_back("f" + std::to_string(1000 + i));
    s_.footermemo.assign(c.footer_lines, "footer");
    // Set before the preview starts, and set back to false by the next case that does not cancel.
    cancel_ = c.cancel;
    const PreviewResult preview = Preview(c.limits);
    // The real run knows neither the limits nor `cancel_`, so it writes the full list, of which
    // the preview must be the beginning.
    ASSERT_EQ(RealRun(), "") << c.name;
    EXPECT_EQ(preview.end, c.end) << c.name;
    ASSERT_EQ(preview.lines.size(), c.lines) << c.name;
    EXPECT_EQ(Joined(preview.lines),
              ReadFile(tmp_ / "list.txt").substr(0, Joined(preview.lines).size()))
        << c.name;
  }
}

TEST_F(PreviewRunTest, AFailedRunShowsTheLinesBeforeItAndTheReport) {
  tmp_.Write("src/a.txt", "");
  const struct {
    const char* name;
    std::function<void(TJobSettings&)> job;
    // The report as the real run gives it, without a name in front.
    const char* report;
    // The list or folder the preview names in front of the report.
    const char* about;
    // The lines shown where the run leaves no list (a failed list is left as
    // it was: here none).
    const char* shown = "";
  } cases[] = {
      {"no such start directory", [](TJobSettings& s) { s.startfrom = "T:\\none"; },
       "Invalid filename.", "T:\\none", "title\r\n"},
      {"list in a missing directory", [](TJobSettings& s) { s.singlename = "T:\\none\\list.txt"; },
       "Invalid filename.", "T:\\none\\list.txt"},
      {"list named like a directory", [](TJobSettings& s) { s.singlename = "T:\\src"; },
       "A folder, not a regular file.", "T:\\src"},
      {"counter start that does not convert", [](TJobSettings& s) { s.cntstart = "abc"; },
       "'abc' is not a valid integer value.", "", "title\r\n"},
      {"level limit that does not convert",
       [](TJobSettings& s) {
         s.subdir = true;
         s.list4dir0 = false;
         s.list4dir1 = true;
         s.basename = "index.txt";
         s.maxlev = "x";
       },
       "'x' is not a valid integer value.", ""},
  };
  tmp_.MakeDir("src/sub");
  for (const auto& c : cases) {
    // Starts again from the basic job, so that no setting of the case before is carried over.
    s_ = Job();
    s_.titlememo = {"title"};
    c.job(s_);
    // Removes what an earlier real run left; otherwise the check for an existing list below would
    // find the wrong one. A file that is not there is no error for remove().
    fs::remove(tmp_ / "list.txt");
    fs::remove(tmp_ / "src/index.txt");
    const Snapshot before = Take(tmp_.path());
    const PreviewResult preview = Preview();
    EXPECT_EQ(Take(tmp_.path()), before) << c.name;

    EXPECT_EQ(preview.end, PreviewEnd::kFailed) << c.name;
    // With a name the expected text is, for example, "T:\none: Invalid filename."; with an empty
    // `about` it is the bare report.
    EXPECT_EQ(preview.error.text, *c.about ? std::string(c.about) + ": " + c.report : c.report)
        << c.name;
    EXPECT_EQ(RealRun(), c.report) << c.name;
    const std::string list = s_.list4dir1 ? "src/index.txt" : "list.txt";
    // Where the real run left a list, the preview must show the same text; where it left none,
    // `shown` says which lines the preview still keeps.
    EXPECT_EQ(Joined(preview.lines), fs::exists(tmp_ / list) ? ReadFile(tmp_ / list) : c.shown)
        << c.name;
  }
}

// An unreadable folder below the start is passed over as a run passes it
// over; an unreadable start folder shows access denied.
TEST_F(PreviewRunTest, AnUnreadableFolderIsPassedOverAndAnUnreadableStartShowsAccessDenied) {
  tmp_.Write("src/a.txt", "");
  tmp_.Write("src/locked/b.txt", "");
  tmp_.Write("src/z/c.txt", "");
  // The child has other rights than the owner of the temporary directory and must be able to enter
  // it.
  fs::permissions(tmp_.path(), fs::perms::all);
  fs::permissions(tmp_ / "src/locked", fs::perms::none);
  s_.subdir = true;
  s_.indent = false;
  s_.dirbox1 = {"<PATH>"};
  s_.titlememo = {"title"};
  s_.footermemo = {"footer"};
  const Snapshot before = Take(tmp_.path());
  // Root reads through permission bits: the preview runs in a child that
  // drops its rights to those of "nobody".
  ExpectAsUnprivilegedUser([&] {
    const PreviewResult preview = Preview();
    // A failed expectation in the child would not reach the test in the parent, so the outcome is
    // gathered into one bool. The expected lines have no heading for \src\locked, while \src\z
    // after it is still listed.
    const bool passed = preview.end == PreviewEnd::kComplete &&
                        preview.lines == std::vector<std::string>{"title", "\\src", "a.txt",
                                                                  "\\src\\z", "c.txt", "footer"};
    // Now the locked folder is the start itself: the title is already written when the run fails,
    // and no footer follows.
    s_.startfrom = "T:\\src\\locked";
    const PreviewResult start = Preview();
    return passed && start.end == PreviewEnd::kFailed &&
           start.error.text == "T:\\src\\locked: File access denied." &&
           start.lines == std::vector<std::string>{"title"};
  });
  // The child works on the same disk, so the parent can check here that neither preview changed
  // the tree.
  EXPECT_EQ(Take(tmp_.path()), before);
}

}  // namespace
}  // namespace catalix
