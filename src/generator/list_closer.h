// ListCloser: makes the lists of a run with a list in every directory on
// threads of its own, while the run goes on with the next directory. The run
// writes a list's lines into a writer of NewList(), which holds them; its
// Close() hands them over, and a thread makes the whole list: it checks what
// is at the list's name, compares the lines with a list already there, and
// writes and renames (or links) the new one into place. Those calls are the
// cost of a small list, in the kernel far more than in the run, and for lists
// in different directories they run side by side.
//
// Nothing the run reads is changed by this: a directory's list is made after
// its directory was listed, and no later listing is of that directory. A list
// that fails is noted, not thrown: Finish() waits for every list handed over
// and returns those, in the order the run closed them, so that the run names
// them as if it had made them itself. At most kMostWaiting lists wait, and a
// list too long to hold (kMostHeldBytes) is made as it is written, on the
// run's own file system, and only closed here.
#pragma once

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "generator/list_sink.h"
#include "platform/file_system.h"

namespace catalix {

class ListCloser : public ListSink {
 public:
  // Lines held for one list before it is made as it is written.
  static constexpr size_t kMostHeldBytes = 256 * 1024;
  // Lists handed over that wake a thread; lists that may wait.
  static constexpr size_t kBatch = 8;
  static constexpr size_t kMostWaiting = 4 * kBatch;

  // One thread for each of `writers`, which makes its lists there; `run_fs`
  // makes the long ones, on the run's thread. Both file systems name a list
  // alike and must outlive the closer.
  ListCloser(FileSystem& run_fs, std::vector<std::unique_ptr<FileSystem>> writers);
  // Makes what was handed over, then joins the threads.
  ~ListCloser() override;
  ListCloser(const ListCloser&) = delete;
  ListCloser& operator=(const ListCloser&) = delete;

  // A writer of the list `name` whose Close() hands its lines over to be
  // made here. Destroyed without Close(), it leaves the list as it was, as
  // the run would.
  std::unique_ptr<TextWriter> NewList(const std::string& name) override;
  // Waits until every list handed over is made; the failed ones, in order.
  std::vector<FailedList> Finish() override;

 private:
  class Writer;
  // The lines of a list, one after another, and where each ends.
  struct Lines {
    std::string text;
    std::vector<size_t> ends;
  };
  struct Handed {
    uint64_t order;
    std::string name;
    LineEnd line_end;
    Lines lines;
    std::unique_ptr<TextWriter> list;  // the list already made, when it was long
  };

  static void WriteHeld(const Lines& lines, TextWriter& list);
  void HandOver(Handed handed);
  // Makes every list handed over, with `lock` held on mutex_.
  void Drain(std::unique_lock<std::mutex>& lock);
  void Work(FileSystem& fs);
  static void Make(FileSystem& fs, Handed& handed);

  FileSystem& run_fs_;
  std::vector<std::unique_ptr<FileSystem>> writers_;
  std::mutex mutex_;
  std::condition_variable work_;  // a list was handed over, or the end came
  std::condition_variable done_;  // a list was made
  std::deque<Handed> waiting_;
  size_t making_ = 0;  // lists taken by a thread and not yet made
  int draining_ = 0;   // callers waiting until every list is made
  uint64_t handed_ = 0;
  std::vector<std::pair<uint64_t, FailedList>> failed_;
  bool ending_ = false;
  std::vector<std::thread> threads_;  // started at the first hand-over
};

}  // namespace catalix
