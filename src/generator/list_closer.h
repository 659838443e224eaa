// ListCloser: puts the lists of a run with a list in every directory in
// place on threads of its own, while the run goes on with the next
// directory. The run writes a list's lines as ever; its Close() only hands
// the list over, and a thread makes the last write and the rename (or the
// link) that puts it in the directory. Those are the costly calls of a
// small list, in the kernel far more than in the run, and for lists in
// different directories they run side by side.
//
// Nothing the run reads is changed by this: a directory's list is closed
// after its directory was listed, and no later listing is of that
// directory. A list whose Close fails is noted, not thrown: Finish() waits
// for every list handed over and returns those, in the order the run closed
// them, so that the run names them as if it had closed them itself. At most
// as many lists as there are threads wait to be closed.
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

#include "platform/file_system.h"

namespace catalix {

class ListCloser {
 public:
  explicit ListCloser(int threads);
  // Closes what was handed over, then joins the threads.
  ~ListCloser();
  ListCloser(const ListCloser&) = delete;
  ListCloser& operator=(const ListCloser&) = delete;

  // A writer that passes its lines to `list`, the list `name`, and whose
  // Close() hands `list` over to be closed here. Destroyed without Close(),
  // it destroys `list` at once, as the run would.
  std::unique_ptr<TextWriter> Wrap(std::string name, std::unique_ptr<TextWriter> list);
  // Waits until every list handed over is closed; the failed ones, in order.
  std::vector<FailedList> Finish();

 private:
  class Writer;
  struct Handed {
    uint64_t order;
    std::string name;
    std::unique_ptr<TextWriter> list;
  };

  void HandOver(std::string name, std::unique_ptr<TextWriter> list);
  void Work();

  const size_t threads_;
  std::mutex mutex_;
  std::condition_variable work_;  // a list was handed over, or the end came
  std::condition_variable done_;  // a list was closed
  std::deque<Handed> waiting_;
  size_t closing_ = 0;  // lists taken by a thread and not yet closed
  uint64_t handed_ = 0;
  std::vector<std::pair<uint64_t, FailedList>> failed_;
  bool ending_ = false;
  std::vector<std::thread> workers_;  // started at the first hand-over
};

}  // namespace catalix
