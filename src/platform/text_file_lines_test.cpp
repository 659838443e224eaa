/*
 * Checks the cutting of bytes into lines on a table of literals, then the loading of whole files.
 * Most loading tests use a file system held in memory, where a failing read can be staged; the
 * last one reads a real temporary folder through the host's file system.
 */
#include "platform/text_file_lines.h"

#include <gtest/gtest.h>

#include "platform/posix_file_system.h"
#include "testing/memory_file_system.h"
#include "testing/test_temp_dir.h"

namespace catalix {
namespace {

TEST(SplitTextLinesTest, EveryLineEndEndsALine) {
  static const struct {
    const char* name;
    std::string bytes;
    std::vector<std::string> lines;
  } cases[] = {
      {"empty file", "", {}},
      {"no line end", "a", {"a"}},
      {"CR LF", "a\r\nb\r\n", {"a", "b"}},
      {"LF alone", "a\nb\n", {"a", "b"}},
      {"CR alone", "a\rb\r", {"a", "b"}},
      {"last line without end", "a\r\nb", {"a", "b"}},
      {"LF CR is two line ends", "a\n\rb", {"a", "", "b"}},
      {"empty lines kept", "\r\n\n\r", {"", "", ""}},
      {"blanks, tabs and byte 26 kept", " a\t\x1a \n", {" a\t\x1a "}},
  };
  // In the case "\r\n\n\r" the first two bytes are one line end, then the LF and the CR each end
  // an empty line: three lines, and none after the last.
  for (const auto& c : cases) EXPECT_EQ(SplitTextLines(c.bytes), c.lines) << c.name;
}

// A file is read by what its bytes show and given in UTF-8: Windows-1251
// ("Привет", "я") and UTF-8 ("写真") alike.
TEST(ReadTextFileLinesTest, FilesAreReadByWhatTheyAre) {
  MemoryFileSystem fs;
  fs.AddFile("C:\\title.txt", "\xcf\xf0\xe8\xe2\xe5\xf2\n<b>\xff</b>");
  // The letter here as d1 8f is the one title.txt holds as ff, so converting a file that is
  // already UTF-8 would change these bytes and fail the comparison.
  fs.AddFile("C:\\utf8.txt", "\xe5\x86\x99\xe7\x9c\x9f\r\n\xd1\x8f");
  fs.AddFile("C:\\ascii.txt", "<b>\r\n</b>");
  EXPECT_EQ(ReadTextFileLines(fs, "C:\\title.txt"),
            (std::vector<std::string>{"\xd0\x9f\xd1\x80\xd0\xb8\xd0\xb2\xd0\xb5\xd1\x82", "<b>\xd1\x8f</b>"}));
  EXPECT_EQ(ReadTextFileLines(fs, "C:\\utf8.txt"),
            (std::vector<std::string>{"\xe5\x86\x99\xe7\x9c\x9f", "\xd1\x8f"}));
  EXPECT_EQ(ReadTextFileLines(fs, "C:\\ascii.txt"), (std::vector<std::string>{"<b>", "</b>"}));
}

TEST(ReadTextFileLinesTest, CannotOpenOrRead) {
  MemoryFileSystem fs;
  // This file exists, so its error has to come from reading, while missing.txt fails at opening;
  // both must give the same message.
  fs.AddFile("C:\\bad.txt", "0123456789");
  fs.FailReadsAfter("C:\\bad.txt", 0);
  for (const std::string name : {"C:\\missing.txt", "C:\\bad.txt"}) {
    try {
      ReadTextFileLines(fs, name);
      ADD_FAILURE() << "no error for " << name;
    } catch (const StreamOpenError& e) {
      EXPECT_EQ(e.what(), "Cannot open file " + name);
    }
  }
}

TEST(ReadTextFileLinesTest, TooLargeForAMemo) {
  MemoryFileSystem fs;
  fs.AddFile("C:\\limit.txt", std::string(kMaxMemoFileBytes, 'a'));
  // One byte over the cap, 16777217 against 16777216, while limit.txt fills it exactly and must
  // still load, as a single line because it holds no line end.
  fs.AddFile("C:\\big.txt", std::string(kMaxMemoFileBytes + 1, 'a'));
  EXPECT_EQ(ReadTextFileLines(fs, "C:\\limit.txt").size(), 1u);
  try {
    ReadTextFileLines(fs, "C:\\big.txt");
    ADD_FAILURE() << "no error";
  } catch (const MemoCapacityError& e) {
    EXPECT_STREQ(e.what(), "File C:\\big.txt is larger than 16 MiB and cannot be loaded");
  }
}

// Through the host's file system: a file, and a directory that no stream
// can read.
TEST(ReadTextFileLinesTest, HostFiles) {
  TestTempDir dir;
  dir.Write("footer.txt", "</table>\n</body>\r\n");
  dir.MakeDir("sub");
  PosixFileSystem fs(DriveMap("T=" + dir.path()), CodePage("WINDOWS-1251"));
  // One file may mix its line ends: an LF closes the first line here and a CR LF the second.
  EXPECT_EQ(ReadTextFileLines(fs, "T:\\footer.txt"), (std::vector<std::string>{"</table>", "</body>"}));
  EXPECT_THROW(ReadTextFileLines(fs, "T:\\sub"), StreamOpenError);
}

}  // namespace
}  // namespace catalix
