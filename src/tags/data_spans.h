// DataSpans: where a line under tag expansion holds data (a name, a path, a
// file's text, a tag field), as sorted, disjoint, non-empty byte ranges. The
// rest of the line is template text, the only text a tag step searches.
#pragma once

#include <cstddef>
#include <string_view>
#include <vector>

#include "text/ascii_case.h"

namespace catalix {

struct DataSpan {
  size_t begin, end;
};

class DataSpans {
 public:
  bool empty() const { return spans_.empty(); }
  void Clear() { spans_.clear(); }
  const std::vector<DataSpan>& spans() const { return spans_; }

  // Marks [begin, end) as data. REQUIRES: begin is at or after the end of
  // every span so far.
  void Add(size_t begin, size_t end) {
    if (begin == end) return;
    if (!spans_.empty() && spans_.back().end == begin) {
      spans_.back().end = end;  // adjacent data is one span
      return;
    }
    if (spans_.capacity() == 0) spans_.reserve(16);  // one allocation serves most lines
    spans_.push_back({begin, end});
  }

  // The bytes [at, at + removed) of the line gave way to `inserted` bytes,
  // of which the spans [first, last), counted from `at`, are data. Spans cut
  // by the removal keep what is left of them.
  void Splice(size_t at, size_t removed, size_t inserted, const DataSpan* first = nullptr,
              const DataSpan* last = nullptr) {
    if (spans_.empty() && first == last) return;
    const size_t cut_end = at + removed;
    size_t k = 0;  // the first span that ends after `at`
    while (k < spans_.size() && spans_[k].end <= at) ++k;
    if (k == spans_.size() || spans_[k].begin >= cut_end) {
      // What a step replaces is template text: the spans after it move, the
      // inserted ones go in between.
      for (size_t j = k; j < spans_.size(); ++j) {
        spans_[j].begin = spans_[j].begin - removed + inserted;
        spans_[j].end = spans_[j].end - removed + inserted;
      }
      if (first != last) {
        if (spans_.capacity() == 0) spans_.reserve(16);
        const auto where = spans_.begin() + static_cast<std::ptrdiff_t>(k);
        const size_t added = static_cast<size_t>(last - first);
        spans_.insert(where, first, last);
        for (size_t j = k; j < k + added; ++j) {
          spans_[j].begin += at;
          spans_[j].end += at;
        }
        Merge(k > 0 ? k - 1 : 0, k + added + 1);
      } else if (removed > inserted && k > 0) {
        Merge(k - 1, k + 1);  // the removal may have closed the gap between two spans
      }
      return;
    }
    old_.swap(spans_);
    spans_.clear();
    for (const DataSpan& s : old_)
      if (s.begin < at) Add(s.begin, s.end < at ? s.end : at);
    for (const DataSpan* s = first; s != last; ++s) Add(at + s->begin, at + s->end);
    for (const DataSpan& s : old_)
      if (s.end > cut_end)
        Add((s.begin > cut_end ? s.begin : cut_end) - removed + inserted,
            s.end - removed + inserted);
  }
  // Spans that a line cut to `size` bytes keeps.
  void Truncate(size_t size) {
    while (!spans_.empty() && spans_.back().begin >= size) spans_.pop_back();
    if (!spans_.empty() && spans_.back().end > size) spans_.back().end = size;
  }

  // Calls visit(begin, end) for the runs of template text of a line of
  // `size` bytes, in order, from the run that holds `from` (cut to start
  // there); stops at the first visit that returns true. Returns whether one
  // did.
  template <typename Visit>
  bool ForTemplateRuns(size_t size, size_t from, Visit&& visit) const {
    size_t begin = 0;
    for (const DataSpan& s : spans_) {
      if (s.begin > from && visit(begin > from ? begin : from, s.begin)) return true;
      begin = s.end;
    }
    return size > from && begin < size && visit(begin > from ? begin : from, size);
  }

  // Offset of the first occurrence of `find` at or after `from` in `text`
  // that lies in template text only (ASCII letter case ignored), or npos.
  size_t FindInTemplate(std::string_view text, std::string_view find, size_t from = 0) const {
    if (spans_.empty()) return FindIgnoreCase(text, find, from);
    size_t found = std::string_view::npos;
    ForTemplateRuns(text.size(), from, [&](size_t begin, size_t end) {
      if (end - begin < find.size()) return false;
      found = FindIgnoreCase(text.substr(0, end), find, begin);
      return found != std::string_view::npos;
    });
    return found;
  }

 private:
  // Joins the adjacent spans among spans_[from, to) and drops empty ones.
  void Merge(size_t from, size_t to) {
    if (to > spans_.size()) to = spans_.size();
    size_t out = from;
    for (size_t j = from; j < to; ++j) {
      if (spans_[j].begin == spans_[j].end) continue;
      if (out > from && spans_[out - 1].end == spans_[j].begin)
        spans_[out - 1].end = spans_[j].end;
      else
        spans_[out++] = spans_[j];
    }
    spans_.erase(spans_.begin() + static_cast<std::ptrdiff_t>(out),
                 spans_.begin() + static_cast<std::ptrdiff_t>(to));
  }

  std::vector<DataSpan> spans_;
  std::vector<DataSpan> old_;  // the spans before a splice; its storage is kept
};

}  // namespace catalix
