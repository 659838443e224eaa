#include "generator/list_closer.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "platform/errors.h"
#include "platform/forwarding_file_system.h"
#include "platform/memory_file_system.h"

namespace catalix {
namespace {

using Op = MemoryFileSystem::Op;

// A file system of its own over the one tree in memory, counting the lists
// made through it.
class Counting : public ForwardingFileSystem {
 public:
  Counting(MemoryFileSystem& memory, std::atomic<int>& made)
      : ForwardingFileSystem(memory), made_(made) {}
  std::unique_ptr<TextWriter> ReplaceTextUnsynced(const std::string& name) override {
    ++made_;
    return ForwardingFileSystem::ReplaceTextUnsynced(name);
  }

 private:
  std::atomic<int>& made_;
};

std::vector<std::unique_ptr<FileSystem>> Writers(MemoryFileSystem& memory, std::atomic<int>& made,
                                                 int threads) {
  std::vector<std::unique_ptr<FileSystem>> writers;
  for (int i = 0; i < threads; ++i) writers.push_back(std::make_unique<Counting>(memory, made));
  return writers;
}

std::string ListName(int i) { return "T:\\d" + std::to_string(i) + "\\index.txt"; }

// Lists are made on the threads with the lines written, a list too long to
// hold is made on the run's file system as it is written, and one never
// closed stays as it was; what is handed over is made by the end, Finish()
// or not. Each keeps the line end it was given (LF for the odd ones and the
// long one).
TEST(ListCloserTest, ListsAreMadeWholeOnTheThreadsAndLongOnesAsTheyAreWritten) {
  MemoryFileSystem memory;
  constexpr int kLists = 40;
  for (int i = 0; i < kLists; ++i) memory.AddDir("T:\\d" + std::to_string(i));
  memory.AddFile(ListName(0), "old\r\n");
  memory.AddFile(ListName(1), "old\r\n");
  std::atomic<int> on_threads = 0, on_run = 0;
  Counting run_fs(memory, on_run);
  const std::string long_line(1000, 'x');
  std::string long_text;  // what the long list holds
  {
    ListCloser closer(run_fs, Writers(memory, on_threads, 3));
    std::unique_ptr<TextWriter> never_closed = closer.NewList(ListName(1));
    never_closed->WriteLine("new");
    for (int i = 2; i < kLists; ++i) {
      std::unique_ptr<TextWriter> list = closer.NewList(ListName(i));
      if (i % 2) list->SetLineEnd(LineEnd::kLf);
      list->WriteLine("list " + std::to_string(i));
      list->WriteLine("");
      list->Close();
      if (i == kLists / 2) {
        EXPECT_TRUE(closer.Finish().empty());
      }
    }
    std::unique_ptr<TextWriter> long_list = closer.NewList(ListName(0));
    long_list->SetLineEnd(LineEnd::kLf);
    for (size_t held = 0; held <= ListCloser::kMostHeldBytes; held += long_line.size()) {
      EXPECT_EQ(on_run, 0);
      long_list->WriteLine(long_line);
      long_text += long_line + "\n";
    }
    long_list->WriteLine(long_line);
    long_text += long_line + "\n";
    EXPECT_EQ(on_run, 1);  // made as it is written from here on
    EXPECT_EQ(memory.Contents(ListName(0)), "old\r\n");
    long_list->Close();
    never_closed.reset();
  }
  EXPECT_EQ(on_threads, kLists - 2);
  EXPECT_EQ(on_run, 1);
  for (int i = 2; i < kLists; ++i)
    EXPECT_EQ(memory.Contents(ListName(i)),
              "list " + std::to_string(i) + (i % 2 ? "\n\n" : "\r\n\r\n"));
  EXPECT_EQ(memory.Contents(ListName(0)), long_text);
  EXPECT_EQ(memory.Contents(ListName(1)), "old\r\n");
}

// Lists that fail as they are made, written or closed are named in the order
// they were handed over, whichever thread meets its failure first; the others
// are made.
TEST(ListCloserTest, FailuresAreNamedInTheOrderTheListsWereHandedOver) {
  MemoryFileSystem memory;
  constexpr int kLists = 30;
  for (int i = 0; i < kLists; ++i) memory.AddDir("T:\\d" + std::to_string(i));
  const std::vector<std::pair<int, Op>> faults = {
      {3, Op::kClose}, {4, Op::kReplaceText}, {11, Op::kWriteLine}, {29, Op::kClose}};
  for (const auto& [i, op] : faults) memory.FailOn(op, ListName(i), 101);
  // The first failing list is slow, so that later ones fail before it.
  memory.SetHook([&](const MemoryFileSystem::Call& call) {
    if (call.op == Op::kReplaceText && call.name == ListName(3))
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
  });
  std::atomic<int> made = 0;
  ListCloser closer(memory, Writers(memory, made, 4));
  for (int i = 0; i < kLists; ++i) {
    std::unique_ptr<TextWriter> list = closer.NewList(ListName(i));
    list->WriteLine("list " + std::to_string(i));
    list->Close();
  }
  const std::vector<FailedList> failed = closer.Finish();
  ASSERT_EQ(failed.size(), faults.size());
  for (size_t k = 0; k < faults.size(); ++k) {
    EXPECT_EQ(failed[k].name, ListName(faults[k].first));
    try {
      std::rethrow_exception(failed[k].error);
    } catch (const IoError& e) {
      EXPECT_STREQ(e.what(), IoError(101).what());
    }
    EXPECT_EQ(memory.Contents(ListName(faults[k].first)), std::nullopt);
  }
  for (int i : {0, 5, 28})
    EXPECT_EQ(memory.Contents(ListName(i)), "list " + std::to_string(i) + "\r\n");
  EXPECT_TRUE(closer.Finish().empty());
}

}  // namespace
}  // namespace catalix
