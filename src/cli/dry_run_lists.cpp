#include "cli/dry_run_lists.h"

#include <algorithm>
#include <cstring>

namespace catalix {

namespace {

constexpr size_t kChunkBytes = 64 * 1024;

}  // namespace

// Compares the lines written with the old file, a chunk at a time, and
// notes the outcome when closed.
class DryRunLists::Comparer : public TextWriter {
 public:
  Comparer(DryRunLists& owner, std::string name, std::unique_ptr<ByteStream> old)
      : owner_(owner), name_(std::move(name)), old_(std::move(old)) {}

  void WriteLine(std::string_view line) override {
    Compare(line);
    Compare(line_end_bytes());
  }
  void Flush() override {}
  void Close() override {
    ListChange change = ListChange::kNew;
    if (old_) {
      char more = 0;
      const bool same = !differs_ && pos_ == chunk_.size() && old_->Read(&more, 1) == 0;
      change = same ? ListChange::kUnchanged : ListChange::kChanged;
    }
    owner_.outcomes_.push_back({name_, change});
  }

 private:
  void Compare(std::string_view bytes) {
    while (old_ && !differs_ && !bytes.empty()) {
      if (pos_ == chunk_.size()) {
        chunk_.resize(kChunkBytes);
        chunk_.resize(old_->Read(chunk_.data(), chunk_.size()));
        pos_ = 0;
        if (chunk_.empty()) {
          differs_ = true;
          return;
        }
      }
      const size_t n = std::min(bytes.size(), chunk_.size() - pos_);
      differs_ = std::memcmp(bytes.data(), chunk_.data() + pos_, n) != 0;
      pos_ += n;
      bytes.remove_prefix(n);
    }
  }

  DryRunLists& owner_;
  std::string name_;
  std::unique_ptr<ByteStream> old_;  // null: no file of the name
  std::string chunk_;                // the part of the old file at hand
  size_t pos_ = 0;                   // how much of it was compared
  bool differs_ = false;
};

std::unique_ptr<TextWriter> DryRunLists::CreateText(const std::string& name) {
  if (name == unfiled_) return std::make_unique<Comparer>(*this, name, nullptr);
  // A missing folder, or a link, a folder, a FIFO or a device at the name
  // fail as they fail the list's writer.
  CheckReplaceable(name);
  if (!GetFacts(name)) return std::make_unique<Comparer>(*this, name, nullptr);
  return std::make_unique<Comparer>(*this, name, OpenStream(name));
}

std::unique_ptr<TextWriter> DryRunLists::ReplaceText(const std::string& name, ReplaceSync) {
  return CreateText(name);
}

}  // namespace catalix
