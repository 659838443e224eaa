#include "generator/list_closer.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <mutex>
#include <utility>
#include <string>
#include <thread>
#include <vector>

#include "platform/errors.h"
#include "testing/memory_file_system.h"

namespace catalix {
namespace {

using Op = MemoryFileSystem::Op;

// File systems of their own over the one tree in memory, one per thread.
std::vector<std::unique_ptr<FileSystem>> Writers(MemoryFileSystem& memory, int threads) {
  std::vector<std::unique_ptr<FileSystem>> writers;
  for (int i = 0; i < threads; ++i) writers.push_back(memory.ForAnotherThread());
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
  // The lists made on this thread, and on the others.
  std::mutex mutex;
  int on_run = 0, on_threads = 0;
  const std::thread::id run_thread = std::this_thread::get_id();
  memory.SetHook([&](const MemoryFileSystem::Call& call) {
    if (call.op != Op::kReplaceText) return;
    std::lock_guard lock(mutex);
    ++(std::this_thread::get_id() == run_thread ? on_run : on_threads);
  });
  const auto made = [&] {
    std::lock_guard lock(mutex);
    return std::pair(on_run, on_threads);
  };
  const std::string long_line(1000, 'x');
  std::string long_text;  // what the long list holds
  {
    ListCloser closer(memory, Writers(memory, 3));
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
      EXPECT_EQ(made().first, 0);
      long_list->WriteLine(long_line);
      long_text += long_line + "\n";
    }
    long_list->WriteLine(long_line);
    long_text += long_line + "\n";
    EXPECT_EQ(made().first, 1);  // made as it is written from here on
    EXPECT_EQ(memory.Contents(ListName(0)), "old\r\n");
    long_list->Close();
    never_closed.reset();
  }
  memory.SetHook(nullptr);
  EXPECT_EQ(made(), std::pair(1, kLists - 2));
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
  ListCloser closer(memory, Writers(memory, 4));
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
