#include "generator/list_closer.h"

#include <algorithm>

namespace catalix {

class ListCloser::Writer : public TextWriter {
 public:
  Writer(ListCloser& closer, std::string name, std::unique_ptr<TextWriter> list)
      : closer_(closer), name_(std::move(name)), list_(std::move(list)) {}

  void WriteLine(std::string_view line) override { list_->WriteLine(line); }
  void Flush() override { list_->Flush(); }
  void Close() override {
    if (list_) closer_.HandOver(std::move(name_), std::move(list_));
  }

 private:
  ListCloser& closer_;
  std::string name_;
  std::unique_ptr<TextWriter> list_;  // none once handed over
};

ListCloser::ListCloser(int threads) : threads_(static_cast<size_t>(std::max(threads, 1))) {}

ListCloser::~ListCloser() {
  {
    std::unique_lock lock(mutex_);
    done_.wait(lock, [this] { return waiting_.empty() && closing_ == 0; });
    ending_ = true;
  }
  work_.notify_all();
  for (std::thread& worker : workers_) worker.join();
}

std::unique_ptr<TextWriter> ListCloser::Wrap(std::string name, std::unique_ptr<TextWriter> list) {
  return std::make_unique<Writer>(*this, std::move(name), std::move(list));
}

void ListCloser::HandOver(std::string name, std::unique_ptr<TextWriter> list) {
  std::unique_lock lock(mutex_);
  done_.wait(lock, [this] { return waiting_.size() < threads_; });
  waiting_.push_back({handed_++, std::move(name), std::move(list)});
  if (workers_.empty())
    for (size_t i = 0; i < threads_; ++i) workers_.emplace_back([this] { Work(); });
  lock.unlock();
  work_.notify_one();
}

std::vector<FailedList> ListCloser::Finish() {
  std::unique_lock lock(mutex_);
  done_.wait(lock, [this] { return waiting_.empty() && closing_ == 0; });
  std::sort(failed_.begin(), failed_.end(),
            [](const auto& a, const auto& b) { return a.first < b.first; });
  std::vector<FailedList> failed;
  for (auto& [order, list] : failed_) failed.push_back(std::move(list));
  failed_.clear();
  return failed;
}

void ListCloser::Work() {
  std::unique_lock lock(mutex_);
  for (;;) {
    work_.wait(lock, [this] { return ending_ || !waiting_.empty(); });
    if (waiting_.empty()) return;
    Handed handed = std::move(waiting_.front());
    waiting_.pop_front();
    ++closing_;
    lock.unlock();
    std::exception_ptr error;
    try {
      handed.list->Close();
    } catch (...) {
      error = std::current_exception();
    }
    handed.list.reset();  // a list that failed leaves no copy behind
    lock.lock();
    if (error) failed_.push_back({handed.order, {std::move(handed.name), error}});
    --closing_;
    done_.notify_all();
  }
}

}  // namespace catalix
