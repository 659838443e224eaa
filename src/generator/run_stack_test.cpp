/*
 * Runs one job over an in-memory tree in four variants: a common list or a list per folder, each
 * with and without noting. A hook counts the kReplaceText calls by thread while the run goes on.
 * Afterwards the noted names, the files in memory and the counts are held against the expected
 * lists, so a missing or an extra list fails.
 */
#include "generator/run_stack.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <mutex>
#include <thread>

#include "settings/job_settings.h"
#include "testing/memory_file_system.h"
#include "testing/recording_observer.h"

namespace catalix {
namespace {

// A stack asked to note the lists names every list the run wrote, the
// single one and those in every folder, and still makes the lists in every
// folder on threads of their own, as a stack that notes nothing does.
TEST(RunStackTest, NotedListsAreTheListsWrittenAndStayOnTheirThreads) {
  constexpr int kFolders = 20;
  for (const bool per_folder : {false, true})
    for (const bool note : {false, true}) {
      SCOPED_TRACE(std::string(per_folder ? "per folder" : "one list") +
                   (note ? ", noted" : ""));
      MemoryFileSystem memory;
      // The start folder has a list of its own, so with the 20 folders below it a per-folder run
      // expects 21 names, a single-list run just one.
      std::vector<std::string> lists = {per_folder ? "T:\\src\\index.txt" : "T:\\list.txt"};
      for (int i = 0; i < kFolders; ++i) {
        const std::string dir = "T:\\src\\d" + std::to_string(i);
        memory.AddFile(dir + "\\a.txt", "a");
        if (per_folder) lists.push_back(dir + "\\index.txt");
      }
      std::mutex mutex;
      int on_run = 0, on_threads = 0;
      const std::thread::id run_thread = std::this_thread::get_id();
      memory.SetHook([&](const MemoryFileSystem::Call& call) {
        if (call.op != MemoryFileSystem::Op::kReplaceText) return;
        std::lock_guard lock(mutex);
        ++(std::this_thread::get_id() == run_thread ? on_run : on_threads);
      });
      TJobSettings s;
      s.startfrom = "T:\\src";
      s.singlename = "T:\\list.txt";
      s.filebox1 = {"<NAME>.<EXT>"};
      s.subdir = true;
      s.list4dir0 = !per_folder;
      s.list4dir1 = per_folder;
      s.basename = "index.txt";
      const RunPlan plan = PlanRun(s);
      RecordingObserver observer;
      {
        RunStack stack(plan, memory, [&memory] { return memory.ForAnotherThread(); }, 4, {}, {},
                       note);
        RunJob(plan, stack.io(), observer);
        ASSERT_EQ(stack.ClosedLists() != nullptr, note);
        if (note) {
          // Lists made on several threads may close in any order, so both sides are sorted before
          // they are compared.
          std::vector<std::string> closed = *stack.ClosedLists();
          std::sort(closed.begin(), closed.end());
          std::sort(lists.begin(), lists.end());
          EXPECT_EQ(closed, lists);
        }
      }
      // The hook refers to the mutex and the counters, which are declared after `memory` and so
      // destroyed before it.
      memory.SetHook(nullptr);
      for (const std::string& list : lists) EXPECT_TRUE(memory.Contents(list)) << list;
      std::lock_guard lock(mutex);
      EXPECT_EQ(on_run + on_threads, static_cast<int>(lists.size()));
      if (per_folder) {
        // Of the 21 lists, at most one may come from the run's own thread.
        EXPECT_GE(on_threads, kFolders) << on_run;
      }
    }
}

}  // namespace
}  // namespace catalix
