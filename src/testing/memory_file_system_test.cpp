/*
 * Checks the in-memory file system against what its users rely on: listings, links, facts,
 * writers, injected faults and calls held part-way. The first test builds one tree twice, on disk
 * and in memory, and takes its expected listings from the host; the others state their expected
 * results outright. Failures are mostly read through IoCode, which turns a thrown IoError into its
 * code and gives 0 when nothing is thrown. Faults, vanishings and hooks are set before the calls
 * they are to hit, since they act on calls as these come.
 */
#include "testing/memory_file_system.h"

#include <sys/stat.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <filesystem>
#include <functional>
#include <thread>

#include "platform/errors.h"
#include "platform/posix_file_system.h"
#include "testing/test_io_code.h"
#include "testing/test_temp_dir.h"

namespace catalix {
namespace {

using Names = std::vector<std::string>;
using Op = MemoryFileSystem::Op;

// Keeps the names in listing order and drops the identities, which two different file systems need
// not number alike.
Names SubdirNames(FileSystem& fs, const std::string& dir) {
  Names names;
  for (const Subdir& sub : fs.ListSubdirs(dir)) names.push_back(sub.name);
  return names;
}

// The same tree on disk and in memory lists the same: the fake keeps the
// host's listing rules.
TEST(MemoryFileSystemTest, ListsAsTheHostDoes) {
  TestTempDir tmp;
  PosixFileSystem posix(DriveMap("T=" + tmp.path()), CodePage("WINDOWS-1251"));
  MemoryFileSystem memory;
  for (const char* name : {"b.txt", "A.TXT", "_under", "noext", ".hidden", "a.jpg", "B.JPG",
                           "x.tar.gz", "sub/inner.txt", "Sub2/deep/z.txt", ".hid/in.txt"}) {
    tmp.Write(name, name);
    // The disk takes "sub/inner.txt" as it stands, while the engine name for the same file becomes
    // "T:\sub\inner.txt".
    std::string engine = "T:\\" + std::string(name);
    std::replace(engine.begin(), engine.end(), '/', '\\');
    memory.AddFile(engine, name);
  }
  ASSERT_EQ(::mkfifo((tmp / "fifo").c_str(), 0644), 0);
  memory.AddSystemEntry("T:\\fifo");
  std::filesystem::create_symlink(tmp / "missing", tmp / "dangling");
  // The target is never added, so this link dangles just as its twin on disk does.
  memory.AddLink("T:\\dangling", "T:\\missing");
  std::filesystem::create_symlink(tmp / "b.txt", tmp / "link.txt");
  memory.AddLink("T:\\link.txt", "T:\\b.txt");
  std::filesystem::create_directory_symlink(tmp / "sub", tmp / "dirlink");
  memory.AddLink("T:\\dirlink", "T:\\sub");
  tmp.Write("line\nfeed.txt", "x");
  memory.AddFile("T:\\line\nfeed.txt", "x");

  for (const char* masks :
       {"*.*", "*", "*.txt", "*.jpg;*.JPG", "?.t*", "b.txt", "", "*.gif;", "noext.*", "*.t*.g?"})
    EXPECT_EQ(memory.ListFiles("T:\\", masks), posix.ListFiles("T:\\", masks)) << masks;
  EXPECT_EQ(memory.ListFiles("T:\\dirlink", "*.*"), posix.ListFiles("T:\\dirlink", "*.*"));
  EXPECT_EQ(SubdirNames(memory, "T:"), SubdirNames(posix, "T:"));
  EXPECT_EQ(SubdirNames(memory, "T:\\Sub2"), SubdirNames(posix, "T:\\Sub2"));
  // Identities are compared within the memory tree alone: a link to a directory has the identity
  // of its target, and two separate directories differ.
  EXPECT_EQ(memory.IdentifyDir("T:\\dirlink"), memory.IdentifyDir("T:\\sub"));
  EXPECT_NE(memory.IdentifyDir("T:\\sub"), memory.IdentifyDir("T:\\Sub2"));
  EXPECT_EQ(memory.IdentifyDir("T:\\b.txt"), std::nullopt);
  // A name that does not exist, a file in the place of a directory and a drive with nothing on it
  // all fail alike: ListFiles throws code 3, while ListSubdirs can only answer with an empty list.
  for (const char* missing : {"T:\\missing", "T:\\b.txt", "Q:\\"}) {
    EXPECT_EQ(IoCode([&] { memory.ListFiles(missing, "*.*"); }), 3) << missing;
    EXPECT_TRUE(memory.ListSubdirs(missing).empty()) << missing;
  }
}

// A second mount of a folder is a subdirectory with the identity of the
// folder mounted, and lists its entries; a view for another thread sees the
// same tree.
TEST(MemoryFileSystemTest, AMountIsTheFolderItMountsAgain) {
  MemoryFileSystem memory;
  memory.AddFile("T:\\src\\a\\x.txt");
  memory.AddMount("T:\\src\\again", "T:\\src\\a");
  const std::unique_ptr<FileSystem> view = memory.ForAnotherThread();
  const std::vector<Subdir> subdirs = view->ListSubdirs("T:\\src");
  ASSERT_EQ(subdirs.size(), 2u);
  EXPECT_EQ(subdirs[1].name, "again");
  // The listing is sorted, so "a" comes at index 0 and "again" at index 1.
  EXPECT_EQ(subdirs[1].id, subdirs[0].id);
  EXPECT_EQ(view->ListFiles("T:\\src\\again", "*.*"), std::vector<std::string>{"x.txt"});
  // Closing without a line written leaves an empty file. It is made through the mount and read at
  // the source path, and "" differs from the nullopt of a file that does not exist.
  view->ReplaceText("T:\\src\\again\\l.txt")->Close();
  EXPECT_EQ(memory.Contents("T:\\src\\a\\l.txt"), "");
}

// Names a host may hold but a drive path cannot spell are listed by their
// marked host names, which lead back to them; bytes invalid in any code page
// are names like others.
TEST(MemoryFileSystemTest, HoldsNamesNoListLineCanHold) {
  MemoryFileSystem fs;
  fs.AddFileIn("T:\\d", "back\\slash.txt", "b");
  fs.AddFileIn("T:\\d", "tab\there.txt");
  fs.AddFile("T:\\d\\\xFF\xFE.txt", "raw");
  fs.AddDir("T:\\d\\\x98");
  const Names items = fs.ListFiles("T:\\d", "*.*");
  // The first literal is split after \x01 because a hex escape takes every hex digit that follows,
  // and would swallow the "bac" of "back". The backslash comes back as the two bytes 03 1C, while
  // the tab stays as it is.
  EXPECT_EQ(items, (Names{"\x01" "back\x03\x1Cslash.txt\x02", "\x01tab\there.txt\x02", "\xFF\xFE.txt"}));
  EXPECT_EQ(fs.GetFacts("T:\\d\\" + items[0])->size, 1);
  EXPECT_EQ(SubdirNames(fs, "T:\\d"), (Names{"\x98"}));
  // Resolved by text: "." drops out, ".." cancels the \x98 directory, and the lower-case drive
  // letter matches, which leaves the file holding "raw", 3 bytes.
  EXPECT_EQ(fs.GetFacts("t:\\d\\.\\\x98\\..\\\xFF\xFE.txt")->size, 3);
}

TEST(MemoryFileSystemTest, FactsAndContents) {
  MemoryFileSystem fs;
  fs.AddFile("T:\\a.txt", "one\r\ntwo", 0x5A8C6000);
  // The size is the one declared, not measured: 5 GiB, beyond 32 bits, over a stream that holds
  // only four bytes.
  fs.AddStream(
      "T:\\huge.bin", [] { return std::make_unique<MemoryStream>("head"); }, 5LL << 30);
  const std::optional<FileFacts> facts = fs.GetFacts("T:\\a.txt");
  ASSERT_TRUE(facts);
  EXPECT_EQ(facts->size, 8);
  EXPECT_TRUE(facts->time_valid);
  EXPECT_EQ(facts->dos_time, 0x5A8C6000u);
  EXPECT_FALSE(fs.GetFacts("T:\\huge.bin")->time_valid);
  EXPECT_EQ(fs.GetFacts("T:\\huge.bin")->size, 5LL << 30);
  EXPECT_EQ(fs.GetFactsIn("T:", "a.txt")->size, 8);
  EXPECT_FALSE(fs.GetFacts("T:\\none"));

  std::unique_ptr<TextReader> text = fs.OpenText("T:\\a.txt");
  EXPECT_EQ(text->ReadLine(), "one");
  EXPECT_EQ(text->ReadLine(), "two");
  char head[4];
  fs.OpenStream("T:\\huge.bin")->ReadBuffer(head, 4);
  EXPECT_EQ(std::string(head, 4), "head");
  // Code 2 means that the directory exists but the file does not; code 3 that a directory on the
  // way is missing.
  EXPECT_EQ(IoCode([&] { fs.OpenText("T:\\none"); }), 2);
  EXPECT_EQ(IoCode([&] { fs.OpenText("T:\\no\\none"); }), 3);
  EXPECT_THROW(fs.OpenStream("T:\\none"), StreamOpenError);
  EXPECT_THROW(fs.OpenStream("T:"), StreamOpenError);
}

TEST(MemoryFileSystemTest, WritersLeaveWhatTheyWrote) {
  MemoryFileSystem fs;
  fs.AddFile("T:\\list.txt", "old\r\n");
  std::unique_ptr<TextWriter> out = fs.CreateText("T:\\new.txt");
  out->WriteLine("a");
  EXPECT_EQ(fs.Contents("T:\\new.txt"), "a\r\n");  // readable while written
  out->Close();
  out = fs.AppendText("T:\\new.txt");
  out->WriteLine("b");
  out->Close();
  EXPECT_EQ(fs.Contents("T:\\new.txt"), "a\r\nb\r\n");

  // A replacement shows only once closed; one never closed leaves the old file.
  out = fs.ReplaceText("T:\\list.txt");
  out->WriteLine("new");
  EXPECT_EQ(fs.Contents("T:\\list.txt"), "old\r\n");
  out->Close();
  EXPECT_EQ(fs.Contents("T:\\list.txt"), "new\r\n");
  // The temporary writer is destroyed at the end of this statement without a Close, so its line
  // never reaches the list.
  fs.ReplaceText("T:\\list.txt")->WriteLine("lost");
  EXPECT_EQ(fs.Contents("T:\\list.txt"), "new\r\n");

  EXPECT_EQ(IoCode([&] { fs.CreateText("T:\\no\\x.txt"); }), 3);
  // Appending needs an existing file; unlike CreateText it does not make one.
  EXPECT_EQ(IoCode([&] { fs.AppendText("T:\\none.txt"); }), 2);
  EXPECT_NE(IoCode([&] { fs.CreateText("T:"); }), 0);
}

TEST(MemoryFileSystemTest, FaultsByNameByCountAndOnReads) {
  MemoryFileSystem fs;
  for (int i = 1; i <= 3; ++i) fs.AddFile("T:\\d\\" + std::to_string(i), "12345678");
  fs.FailOn(Op::kListFiles, "t:\\d", 5);
  fs.FailOn(Op::kGetFacts, "T:\\d\\1");
  fs.FailAtCall(Op::kOpenStream, 2);
  // The file has 8 bytes and no line end, so ReadLine must go past the 4 good bytes and meets code
  // 101.
  fs.FailReadsAfter("T:\\d\\3", 4, 101);
  fs.FailOn(Op::kWriteLine, "T:\\out.txt", 101);

  EXPECT_EQ(IoCode([&] { fs.ListFiles("T:\\d", "*.*"); }), 5);
  EXPECT_FALSE(fs.GetFacts("T:\\d\\1"));
  EXPECT_TRUE(fs.GetFacts("T:\\d\\2"));
  EXPECT_NO_THROW(fs.OpenStream("T:\\d\\2"));
  EXPECT_THROW(fs.OpenStream("T:\\d\\2"), StreamOpenError);  // the second call
  EXPECT_NO_THROW(fs.OpenStream("T:\\d\\2"));
  std::unique_ptr<TextReader> failing = fs.OpenText("T:\\d\\3");
  EXPECT_EQ(IoCode([&] { failing->ReadLine(); }), 101);
  std::unique_ptr<TextWriter> out = fs.CreateText("T:\\out.txt");
  EXPECT_EQ(IoCode([&] { out->WriteLine("x"); }), 101);
  // The file was created before the line failed, hence empty contents and not nullopt.
  EXPECT_EQ(fs.Contents("T:\\out.txt"), "");

  const std::vector<MemoryFileSystem::Call> log = fs.Log();
  ASSERT_FALSE(log.empty());
  // The log starts with the first file system call; building the tree and setting the faults left
  // no entries.
  EXPECT_EQ(log.front(), (MemoryFileSystem::Call{Op::kListFiles, "T:\\d"}));
  // Failed calls count too: three openings, of which the second threw.
  EXPECT_EQ(fs.Count(Op::kOpenStream, "T:\\d\\2"), 3);
  EXPECT_EQ(fs.Count(Op::kGetFacts), 2);
}

TEST(MemoryFileSystemTest, AFileVanishesOnceListed) {
  MemoryFileSystem fs;
  fs.AddFile("T:\\a");
  fs.AddFile("T:\\b");
  fs.AddDir("T:\\sub");
  fs.VanishAfterListing("T:\\b");
  fs.VanishAfterListing("T:\\sub");
  EXPECT_EQ(fs.ListFiles("T:", "*.*"), (Names{"a", "b"}));
  EXPECT_FALSE(fs.GetFacts("T:\\b"));
  EXPECT_THROW(fs.OpenStream("T:\\b"), StreamOpenError);
  // Listing the files of "T:" already dropped "sub", although ListFiles does not return
  // directories.
  EXPECT_EQ(SubdirNames(fs, "T:"), Names{});  // gone with the listing before
  EXPECT_EQ(fs.ListFiles("T:", "*.*"), (Names{"a"}));
}

// The hook sees each call before it is served, and may fail it.
TEST(MemoryFileSystemTest, HookSeesAndMayFailEveryCall) {
  MemoryFileSystem fs;
  fs.AddFile("T:\\a");
  std::vector<std::string> seen;
  fs.SetHook([&](const MemoryFileSystem::Call& call) {
    seen.push_back(call.name);
    if (call.op == Op::kOpenText) throw IoError(32);
  });
  fs.GetFacts("T:\\a");
  // The IoError thrown by the hook reaches the caller with its own code, 32.
  EXPECT_EQ(IoCode([&] { fs.OpenText("T:\\a"); }), 32);
  EXPECT_EQ(seen, (Names{"T:\\a", "T:\\a"}));
}

// The gate holds the chosen call on its thread until opened.
TEST(MemoryFileSystemTest, GateHoldsTheNthCall) {
  MemoryFileSystem fs;
  fs.AddDir("T:\\d");
  std::atomic<int> listed = 0;
  CallGate gate(fs, Op::kListFiles, 2);
  std::thread run([&] {
    for (int i = 0; i < 3; ++i) {
      fs.ListFiles("T:\\d", "*.*");
      ++listed;
    }
  });
  gate.WaitReached();
  // Gives a gate that does not hold time to show itself: the loop would then run on and raise the
  // count above 1.
  std::this_thread::sleep_for(std::chrono::milliseconds(20));
  // Exact, not a race: the same thread counts the first listing before it makes the second call,
  // which is the one held.
  EXPECT_EQ(listed, 1);
  gate.Open();
  run.join();
  EXPECT_EQ(listed, 3);
}

TEST(MemoryFileSystemTest, LinkLoopsAreNotFound) {
  MemoryFileSystem fs;
  // "T:\y" does not exist yet; a link may be added before its target, which is how the loop is
  // closed.
  fs.AddLink("T:\\x", "T:\\y");
  fs.AddLink("T:\\y", "T:\\x");
  fs.AddLink("T:\\d\\up", "T:\\d");
  EXPECT_FALSE(fs.GetFacts("T:\\x"));
  EXPECT_EQ(fs.ListFiles("T:", "*.*"), Names{});
  // A link to its own parent is no endless loop: each "up" in the name is followed once and leads
  // back to "T:\d".
  EXPECT_EQ(fs.IdentifyDir("T:\\d\\up\\up\\up"), fs.IdentifyDir("T:\\d"));
}

}  // namespace
}  // namespace catalix
