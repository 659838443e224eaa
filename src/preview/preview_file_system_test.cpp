/*
 * Runs a PreviewFileSystem over a real temporary directory mapped to drive T: and compares what
 * the preview shows with what the disk holds. The tests write through the preview, read back
 * through listings, facts, streams and lines, and look at the directory itself to see that it did
 * not change. Failures are checked by their error codes.
 */
#include "preview/preview_file_system.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "platform/errors.h"
#include "platform/posix_file_system.h"
#include "testing/test_temp_dir.h"

namespace catalix {
namespace {

// Asks for Size() bytes in one read, so it expects a stream still at its start.
std::string ReadAll(ByteStream& stream) {
  std::string bytes(static_cast<size_t>(stream.Size()), '\0');
  stream.ReadBuffer(bytes.data(), bytes.size());
  return bytes;
}

// A real directory T:\d with b.txt, seen through a PreviewFileSystem.
class PreviewFileSystemTest : public ::testing::Test {
 protected:
  PreviewFileSystemTest() : real_(DriveMap("T=" + tmp_.path()), CodePage("WINDOWS-1251")), fs_(real_, "WINDOWS-1251") {
    tmp_.Write("d/b.txt", "bee\r\n");
  }

  // The order matters: members are built as declared, and real_ needs the path of tmp_ while fs_
  // needs real_.
  TestTempDir tmp_;
  PosixFileSystem real_;
  PreviewFileSystem fs_;
};

TEST_F(PreviewFileSystemTest, ANewListIsSeenWhereTheDiskWouldShowItButNeverWritten) {
  const std::unique_ptr<TextWriter> writer = fs_.CreateText("T:\\d\\a.txt");
  writer->WriteLine("one");
  writer->WriteLine("two");
  writer->Close();
  EXPECT_FALSE(std::filesystem::exists(tmp_ / "d/a.txt"));

  // Listed once per matching mask, in name order; named another way too.
  EXPECT_EQ(fs_.ListFiles("T:\\d", "*.txt;A*;*.mp3"),
            (std::vector<std::string>{"a.txt", "a.txt", "b.txt"}));
  EXPECT_EQ(fs_.ListFiles("T:/d", "b*"), (std::vector<std::string>{"b.txt"}));
  // The root holds only the folder d, and the list in memory belongs to d, so nothing is listed
  // here.
  EXPECT_EQ(fs_.ListFiles("T:", "*.*"), (std::vector<std::string>{}));
  const std::optional<FileFacts> facts = fs_.GetFacts("T:/d/a.txt");
  ASSERT_TRUE(facts);
  // Each line counts its three letters and a CR LF: 2 * (3 + 2) = 10.
  EXPECT_EQ(facts->size, 10);
  EXPECT_TRUE(facts->time_valid);
  EXPECT_EQ(ReadAll(*fs_.OpenStream("T:\\d\\a.txt")), "one\r\ntwo\r\n");
  const std::unique_ptr<TextReader> reader = fs_.OpenText("T:\\d\\a.txt");
  EXPECT_EQ(reader->ReadLine(), "one");
  EXPECT_EQ(reader->ReadLine(), "two");
  EXPECT_TRUE(reader->Eof());
  EXPECT_EQ(fs_.FirstFileLines(), (std::vector<std::string>{"one", "two"}));

  // Real files stay real.
  EXPECT_EQ(fs_.GetFacts("T:\\d\\b.txt")->size, 5);
  EXPECT_EQ(ReadAll(*fs_.OpenStream("T:\\d\\b.txt")), "bee\r\n");
}

TEST_F(PreviewFileSystemTest, ARealFileWrittenOverOrAppendedToChangesOnlyInMemory) {
  tmp_.Write("d/c.txt", "x\r\n");
  const std::unique_ptr<TextWriter> over = fs_.CreateText("T:\\d\\b.txt");
  over->WriteLine("new");
  const std::unique_ptr<TextWriter> appended = fs_.AppendText("T:\\d\\c.txt");
  appended->WriteLine("y");

  // Neither writer is closed: writing in place is seen at once. Each name comes once, since the
  // real listing already has it.
  EXPECT_EQ(fs_.ListFiles("T:\\d", "*.*"), (std::vector<std::string>{"b.txt", "c.txt"}));
  EXPECT_EQ(ReadAll(*fs_.OpenStream("T:\\d\\b.txt")), "new\r\n");
  EXPECT_EQ(ReadAll(*fs_.OpenStream("T:\\d\\c.txt")), "x\r\ny\r\n");
  // b.txt was created first, so the line appended to c.txt does not show here.
  EXPECT_EQ(fs_.FirstFileLines(), (std::vector<std::string>{"new"}));
  EXPECT_EQ(ReadFile(tmp_ / "d/b.txt"), "bee\r\n");
  EXPECT_EQ(ReadFile(tmp_ / "d/c.txt"), "x\r\n");

  // Created again, the first file starts anew.
  fs_.CreateText("T:\\d\\b.txt")->WriteLine("again");
  EXPECT_EQ(fs_.FirstFileLines(), (std::vector<std::string>{"again"}));
}

TEST_F(PreviewFileSystemTest, ListsFailWhereTheDiskWould) {
  // Drive Q: is not mapped, so its parent directory cannot be identified and the code is 3, as for
  // a missing folder. "T:\d" has a valid parent but is itself a folder, which gives 5 both ways.
  const struct {
    const char* name;
    bool append;
    int code;
  } cases[] = {
      {"T:\\missing\\a.txt", false, 3}, {"Q:\\a.txt", false, 3}, {"T:\\d", false, 5},
      {"T:\\d\\none.txt", true, 2},     {"T:\\d", true, 5},
  };
  for (const auto& c : cases) {
    try {
      if (c.append)
        fs_.AppendText(c.name);
      else
        fs_.CreateText(c.name);
      // Reached only when the call did not throw.
      ADD_FAILURE() << c.name << " opened";
    } catch (const IoError& e) {
      EXPECT_EQ(e.code(), c.code) << c.name;
    }
  }
  // No failed call may leave a record behind, or it would count as the first file.
  EXPECT_EQ(fs_.FirstFileLines(), (std::vector<std::string>{}));
}

}  // namespace
}  // namespace catalix
