/*
 * Collects each list's lines in a Writer, queues them at Close() and has worker threads replay
 * them into their own file systems. HandOver fills the queue, Work empties it through Make, and
 * Drain lets Finish and the destructor wait for the rest. The queue, the counters and the failures
 * are shared under mutex_, which is released while a list is made.
 */
#include "generator/list_closer.h"

#include <algorithm>
#include <string_view>

namespace catalix {

// `ends` holds offsets into the whole text: the lines "ab", "" and "c" are kept as "abc" with 2,
// 2, 3, so an empty line comes back as an empty slice.
void ListCloser::WriteHeld(const Lines& lines, TextWriter& list) {
  size_t begin = 0;
  for (const size_t end : lines.ends) {
    list.WriteLine(std::string_view(lines.text).substr(begin, end - begin));
    begin = end;
  }
}

class ListCloser::Writer : public TextWriter {
 public:
  Writer(ListCloser& closer, std::string name) : closer_(closer), name_(std::move(name)) {}

  void WriteLine(std::string_view line) override {
    if (list_) return list_->WriteLine(line);
    lines_.text += line;
    lines_.ends.push_back(lines_.text.size());
    // Tested after the line is added, so exactly 262144 bytes are still held and the line that
    // goes over is replayed with the others.
    if (lines_.text.size() > kMostHeldBytes) {
      // Too long to hold: made from here on as it is written.
      list_ = closer_.run_fs_.ReplaceText(name_, ReplaceSync::kNoWait);
      list_->SetLineEnd(line_end());
      WriteHeld(lines_, *list_);
      lines_ = {};
    }
  }
  // A list is put in place whole or not at all: nothing is seen before
  // Close().
  void Flush() override {}
  void Close() override {
    if (closed_) return;
    // Set before the members are moved away, so a second Close() hands nothing over.
    closed_ = true;
    closer_.HandOver({0, std::move(name_), line_end(), std::move(lines_), std::move(list_)});
  }
  // Held lines are stored without line ends, so the last value set before Close() applies to all
  // of them.
  void SetLineEnd(LineEnd end) override {
    TextWriter::SetLineEnd(end);
    if (list_) list_->SetLineEnd(end);
  }

 private:
  ListCloser& closer_;
  std::string name_;
  Lines lines_;
  std::unique_ptr<TextWriter> list_;  // the list, once its lines were too long to hold
  bool closed_ = false;
};

ListCloser::ListCloser(FileSystem& run_fs, std::vector<std::unique_ptr<FileSystem>> writers)
    : run_fs_(run_fs), writers_(std::move(writers)) {}

ListCloser::~ListCloser() {
  {
    std::unique_lock lock(mutex_);
    Drain(lock);
    // Set under the lock, so no thread can test it and then miss the wake below. The queue is
    // empty by now, so each thread returns.
    ending_ = true;
  }
  work_.notify_all();
  for (std::thread& thread : threads_) thread.join();
}

std::unique_ptr<TextWriter> ListCloser::NewList(const std::string& name) {
  return std::make_unique<Writer>(*this, name);
}

void ListCloser::HandOver(Handed handed) {
  std::unique_lock lock(mutex_);
  done_.wait(lock, [this] { return waiting_.size() < kMostWaiting; });
  // Numbered under the lock, so that Finish can restore this order whichever thread fails first.
  handed.order = handed_++;
  waiting_.push_back(std::move(handed));
  if (threads_.empty())
    for (const std::unique_ptr<FileSystem>& fs : writers_)
      threads_.emplace_back([this, &fs] { Work(*fs); });
  // Fewer than kBatch lists stay queued until more come or Drain asks for them.
  const bool wake = waiting_.size() >= kBatch;
  lock.unlock();
  if (wake) work_.notify_one();
}

void ListCloser::Drain(std::unique_lock<std::mutex>& lock) {
  ++draining_;
  work_.notify_all();
  // A list taken by a thread has left the queue, so an empty queue alone does not mean that all
  // are made.
  done_.wait(lock, [this] { return waiting_.empty() && making_ == 0; });
  --draining_;
}

std::vector<FailedList> ListCloser::Finish() {
  std::unique_lock lock(mutex_);
  Drain(lock);
  std::sort(failed_.begin(), failed_.end(),
            [](const auto& a, const auto& b) { return a.first < b.first; });
  std::vector<FailedList> failed;
  for (auto& [order, list] : failed_) failed.push_back(std::move(list));
  // A later Finish() returns only failures noted after this one.
  failed_.clear();
  return failed;
}

void ListCloser::Make(FileSystem& fs, Handed& handed) {
  if (!handed.list) {
    handed.list = fs.ReplaceText(handed.name, ReplaceSync::kNoWait);
    handed.list->SetLineEnd(handed.line_end);
    WriteHeld(handed.lines, *handed.list);
  }
  handed.list->Close();
}

void ListCloser::Work(FileSystem& fs) {
  std::unique_lock lock(mutex_);
  for (;;) {
    // A thread wakes for a batch of lists, not for each: a wake costs the run
    // a system call.
    work_.wait(lock, [this] {
      return ending_ || (!waiting_.empty() && (draining_ > 0 || waiting_.size() >= kBatch));
    });
    // Only the end wakes a thread to an empty queue for good, for the other conditions need a
    // waiting list.
    if (waiting_.empty()) return;
    while (!waiting_.empty()) {
      Handed handed = std::move(waiting_.front());
      waiting_.pop_front();
      // Raised under the same lock as the removal; otherwise Drain could see neither a waiting
      // list nor one being made.
      ++making_;
      lock.unlock();
      std::exception_ptr error;
      try {
        Make(fs, handed);
      } catch (...) {
        error = std::current_exception();
      }
      // Done before making_ drops, so the writer is gone by the time Finish returns.
      handed.list.reset();  // a list that failed leaves no copy behind
      handed.lines = {};
      lock.lock();
      if (error) failed_.push_back({handed.order, {std::move(handed.name), error}});
      --making_;
      // HandOver and Drain wait here for different conditions, so waking just one could pick the
      // wrong waiter.
      done_.notify_all();
    }
  }
}

}  // namespace catalix
