#include "project/project_writer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <initializer_list>
#include <stdexcept>

#include "platform/errors.h"
#include "platform/test_string_writer.h"

namespace catalix {
namespace {

// Collects the file a writer would produce; fails on request.
class FakeWriter : public TextWriter {
 public:
  // Throws IoError(code) at write number `fail_at` (from 1), or at Close when
  // `fail_at` is 0; never when `code` is 0.
  FakeWriter(std::string& file, int code, int fail_at)
      : file_(file), code_(code), fail_at_(fail_at) {}

  void WriteLine(std::string_view line) override {
    if (closed_) throw std::logic_error("write after close");
    if (code_ != 0 && ++writes_ == fail_at_) throw IoError(code_);
    buffer_.append(line).append("\r\n");
  }
  void Flush() override {}
  // The buffered lines reach the file only on a successful close.
  void Close() override {
    closed_ = true;
    if (code_ != 0 && fail_at_ == 0) throw IoError(code_);
    file_ = buffer_;
  }

 private:
  std::string& file_;
  int code_;
  int fail_at_;
  int writes_ = 0;
  bool closed_ = false;
  std::string buffer_;
};

// A save goes through ReplaceText, whose default is CreateText: FakeWriters, or a failure.
class FakeFileSystem : public FileSystem {
 public:
  std::vector<std::string> ListFiles(const std::string&, const std::string&) override { return {}; }
  std::vector<Subdir> ListSubdirs(const std::string&) override { return {}; }
  std::optional<DirId> IdentifyDir(const std::string&) override { return {}; }
  std::optional<FileFacts> GetFacts(const std::string&) override { return {}; }
  std::unique_ptr<TextWriter> CreateText(const std::string& name) override {
    if (create_error != 0) throw IoError(create_error);
    created = name;
    return std::make_unique<FakeWriter>(file, write_error, fail_at);
  }
  std::unique_ptr<TextWriter> AppendText(const std::string&) override { throw IoError(5); }
  std::unique_ptr<TextReader> OpenText(const std::string&) override { throw IoError(5); }
  std::unique_ptr<ByteStream> OpenStream(const std::string& name) override {
    throw StreamOpenError(name);
  }

  int create_error = 0;
  int write_error = 0;
  int fail_at = 0;
  std::string created;
  std::string file;
};

std::string Written(const TJobSettings& settings) {
  std::string file;
  FakeWriter out(file, 0, 0);
  WriteProject(settings, out);
  out.Close();
  return file;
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
  });
  EXPECT_EQ(Written(TJobSettings{}), expected);
  EXPECT_EQ(std::count(expected.begin(), expected.end(), '\n'), 38);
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
  FakeFileSystem fs;
  SaveProject(fs, TJobSettings{}, "T:\\p.cxl");
  EXPECT_EQ(fs.created, "T:\\p.cxl");
  EXPECT_EQ(fs.file, Written(TJobSettings{}));
}

TEST(SaveProjectTest, EveryFailureIsThrownNeverReportedAsSuccess) {
  const struct {
    const char* where;
    int create_error;
    int write_error;
    int fail_at;
    const char* message;
  } cases[] = {
      {"create", 5, 0, 0, "File access denied"},
      {"first line", 0, 101, 1, "Disk full"},
      {"middle line", 0, 101, 20, "Disk full"},
      {"close", 0, 101, 0, "Disk full"},  // the last buffered lines do not fit
      {"other code", 0, 28, 38, "I/O error 28"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.where);
    FakeFileSystem fs;
    fs.create_error = c.create_error;
    fs.write_error = c.write_error;
    fs.fail_at = c.fail_at;
    try {
      SaveProject(fs, TJobSettings{}, "T:\\p.cxl");
      ADD_FAILURE() << "no error";
    } catch (const IoError& e) {
      EXPECT_STREQ(e.what(), c.message);
    }
  }
}

}  // namespace
}  // namespace catalix
