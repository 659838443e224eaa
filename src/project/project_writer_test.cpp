#include "project/project_writer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <initializer_list>

#include "platform/errors.h"
#include "testing/memory_file_system.h"
#include "testing/test_string_writer.h"

namespace catalix {
namespace {

// Returns the output as one string with its line ends, so that a comparison covers these too.
std::string Written(const TJobSettings& settings) {
  StringWriter out;
  WriteProject(settings, out);
  return out.text;
}

TEST(WriteProjectTest, FreshSettingsGiveThe38LineFile) {
  const std::string expected = CrLfLines({
      "[tree]",
      "0",  // subdir
      "1",  // list4dir0
      "0",  // list4dir1
      "1",  // skipempty
      "0",  // tagscomm
      "0",  // tagscomm1
      "0",  // maxlev
      "[source]",
      "",  // startfrom
      "[target]",
      "",   // singlename
      "",   // basename
      "1",  // indent
      "1",  // ind_space
      "0",  // ind_tab
      "0",  // ind_user
      "",   // ind_text
      "[counter]",
      "0",  // cntstart
      "1",  // cntstep
      "1",  // cntall
      "0",  // cntdir
      "[slash]",
      "0",  // slash1
      "1",  // slash2
      "0",  // doubleslash
      "[filecut]",
      "",  // cutstart
      "",  // cutend
      "[dirpattern]",
      "[filepattern]",
      "[replace0]",
      "[replace1]",
      "[include]",
      "[exclude]",
      "[title]",
      "[footer]",
      // After the 38 lines, the sections of this platform's defaults.
      "[lineend]",
      "0",  // crlf
      "[order]",
      "natural",  // order
      "0",        // orderdesc
  });
  EXPECT_EQ(Written(TJobSettings{}), expected);
  EXPECT_EQ(std::count(expected.begin(), expected.end(), '\n'), 38 + 5);
}

TEST(WriteProjectTest, WritesEveryValueExactlyAsHeld) {
  TJobSettings s;
  s.subdir = true;
  s.list4dir0 = false;
  s.list4dir1 = true;
  s.skipempty = false;
  s.tagscomm = true;  // unequal only to show that each has its own line
  s.tagscomm1 = false;
  s.maxlev = "12";
  s.startfrom = " C:\\music ";
  s.singlename = "C:\\list.txt";
  s.basename = "index.html";
  s.indent = false;
  s.ind_space = false;
  s.ind_tab = true;
  s.ind_text = "\t-";
  s.cntstart = "+5";
  s.cntstep = "-1";
  s.cntall = false;
  s.cntdir = true;
  s.slash1 = false;
  s.slash2 = true;
  s.doubleslash = true;
  s.cutstart = "<b>";
  s.dirbox1 = {"<PATH>", ""};
  s.filebox1 = {"<a href=\"<NAME>.<EXT>\">"};
  s.repl0box = {"01: _"};
  s.repl1box = {"01:  "};
  s.mask1box = {"*.mp3", "*.ogg"};
  s.titlememo = {"<html>", "[x]"};  // written, though it would not load back
  s.footermemo = {"</html>"};
  // What a project without "[lineend]" is read with: that section is not written.
  s.crlf = true;
  s.order = "name";
  EXPECT_EQ(Written(s), CrLfLines({
                            "[tree]",
                            "1",   // subdir
                            "0",   // list4dir0
                            "1",   // list4dir1
                            "0",   // skipempty
                            "1",   // tagscomm
                            "0",   // tagscomm1
                            "12",  // maxlev
                            "[source]",
                            " C:\\music ",
                            "[target]",
                            "C:\\list.txt",
                            "index.html",
                            "0",  // indent
                            "0",  // ind_space
                            "1",  // ind_tab
                            "0",  // ind_user
                            "\t-",
                            "[counter]",
                            "+5",
                            "-1",
                            "0",  // cntall
                            "1",  // cntdir
                            "[slash]",
                            "0",  // slash1
                            "1",  // slash2
                            "1",  // doubleslash
                            "[filecut]",
                            "<b>",
                            "",
                            "[dirpattern]",
                            "<PATH>",
                            "",
                            "[filepattern]",
                            "<a href=\"<NAME>.<EXT>\">",
                            "[replace0]",
                            "01: _",
                            "[replace1]",
                            "01:  ",
                            "[include]",
                            "*.mp3",
                            "*.ogg",
                            "[exclude]",
                            "[title]",
                            "<html>",
                            "[x]",
                            "[footer]",
                            "</html>",
                        }));
}

TEST(SaveProjectTest, WritesAndClosesTheNamedFile) {
  MemoryFileSystem fs;
  // Existing content shows that saving replaces the file and does not append to it.
  fs.AddFile("T:\\p.cxl", "old");
  SaveProject(fs, TJobSettings{}, "T:\\p.cxl");
  EXPECT_EQ(fs.Contents("T:\\p.cxl"), Written(TJobSettings{}));
  EXPECT_EQ(fs.Count(MemoryFileSystem::Op::kClose, "T:\\p.cxl"), 1);
}

// A failing save throws and leaves the project it was to replace as it was.
TEST(SaveProjectTest, EveryFailureIsThrownNeverReportedAsSuccess) {
  using Op = MemoryFileSystem::Op;
  // Each row makes call number `nth` of one operation fail with `code`, counting from 1. The fresh
  // file has 38 lines, so write 20 is the value of cntstart and write 38 the closing "[footer]"
  // header. If the file got shorter, the last row would no longer meet its failure and would have
  // to be adapted.
  const struct {
    const char* where;
    Op op;
    int nth;
    int code;
    const char* message;
  } cases[] = {
      {"create", Op::kReplaceText, 1, 5, "File access denied"},
      {"first line", Op::kWriteLine, 1, 101, "Disk full"},
      {"middle line", Op::kWriteLine, 20, 101, "Disk full"},
      {"close", Op::kClose, 1, 101, "Disk full"},  // the last buffered lines do not fit
      {"other code", Op::kWriteLine, 38, 28, "I/O error 28"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.where);
    // A new file system for each case keeps call counts and planned failures from carrying over to
    // the next.
    MemoryFileSystem fs;
    fs.AddFile("T:\\p.cxl", "old");
    fs.FailAtCall(c.op, c.nth, c.code);
    try {
      SaveProject(fs, TJobSettings{}, "T:\\p.cxl");
      // Reached only if the save returned normally. It records the failure without leaving the
      // test, so the content check and the remaining cases still run.
      ADD_FAILURE() << "no error";
    } catch (const IoError& e) {
      EXPECT_STREQ(e.what(), c.message);
    }
    // Must hold however far the save got: in the "close" case all 38 lines had been accepted
    // before the error.
    EXPECT_EQ(fs.Contents("T:\\p.cxl"), "old");
  }
}

}  // namespace
}  // namespace catalix
