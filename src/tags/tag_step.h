// TagLine: a line under tag expansion, and the one step every expansion is
// made of: every occurrence of a tag text replaced by strtran (ASCII letter
// case ignored, the search restarting after each replacement), each step on
// the result of the one before. A line without the tag is not copied, and a
// value that costs work (a directory name, file facts, a file's text) is
// made only when the line holds the tag.
//
// Values are data. A step that inserts a value from outside the template (a
// name, a path or a part of it, the drive, a file's facts or text, an audio
// or image tag's field, anything read from the file system) inserts it
// through Replace or ReplaceBy: the line marks those bytes as data, and no
// later step searches them, so a value holding a tag text or a "!" comes out
// as it is (also when it holds its own step's tag, which strtran would
// refuse), and a value never joins the text around it into a tag. Only
// text the user wrote stays searchable: the template itself, and what a
// replacement pair puts in (ReplaceByText, ReplaceByLine after RewriteAll).
// Nothing else may change text_ or the marks.
#pragma once

#include <array>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "tags/data_spans.h"
#include "tags/text_helpers.h"

namespace catalix {

// The tags of the directory names dir(n) and path tails cut(n), n = 1 to 9.
inline constexpr std::string_view kDirTags[9] = {"<1DIR>", "<2DIR>", "<3DIR>", "<4DIR>", "<5DIR>",
                                                 "<6DIR>", "<7DIR>", "<8DIR>", "<9DIR>"};
inline constexpr std::string_view kDTags[9] = {"<1D>", "<2D>", "<3D>", "<4D>", "<5D>",
                                               "<6D>", "<7D>", "<8D>", "<9D>"};
inline constexpr std::string_view kCutDirTags[9] = {"<CUT1DIR>", "<CUT2DIR>", "<CUT3DIR>",
                                                    "<CUT4DIR>", "<CUT5DIR>", "<CUT6DIR>",
                                                    "<CUT7DIR>", "<CUT8DIR>", "<CUT9DIR>"};

class TagLine {
 public:
  // A line of template text.
  explicit TagLine(std::string text) : text_(std::move(text)) { Reindex(); }
  // A value that is data as a whole, for a replacement pair to rewrite.
  static TagLine Data(std::string value) {
    TagLine line(std::move(value), 0);
    line.data_.Add(0, line.text_.size());
    line.Reindex();
    return line;
  }

  const std::string& text() const { return text_; }
  // Where the line holds data.
  const DataSpans& data() const { return data_; }
  std::string Take() { return std::move(text_); }

  // Whether the line holds `c` anywhere, data included.
  bool HasChar(char c) const {
    return !text_.empty() && std::memchr(text_.data(), c, text_.size()) != nullptr;
  }
  bool HasBang() const { return has_bang_; }
  // False when no "<" of the template text is followed by a digit 1 to 9.
  bool FollowsDigit() const {
    constexpr uint64_t kDigits1To9 = uint64_t{0x1FF} << ('1' % 64);  // '1'..'9' lie in word 0
    return (follows_[0] & kDigits1To9) != 0;
  }
  // False when no "<" of the template text is followed by `c` (ASCII case
  // ignored).
  bool Follows(char c) const {
    const auto u = static_cast<unsigned char>(AsciiUpper(c));
    return (follows_[u / 64] >> (u % 64)) & 1;
  }
  // False when the template text surely does not hold `tag`; true when it may.
  bool MayHold(std::string_view tag) const {
    if (tag.size() >= 2 && tag[0] == '<') return Follows(tag[1]);
    if (has_bang_) return true;
    for (const char c : tag)  // tags are a few bytes: no call into memchr
      if (c == '!') return false;
    return true;
  }
  // Offset of the first occurrence of `tag` at or after `from` (ASCII case
  // ignored) that lies wholly in template text, or npos. A tag that opens
  // with "<" is looked for only at the "<" of the line whose next byte fits.
  size_t Find(std::string_view tag, size_t from = 0) const {
    if (!MayHold(tag)) return std::string_view::npos;
    if (tag.size() < 2 || tag[0] != '<') return FindAtBang(tag, from);
    if (opens_overflow_) return data_.FindInTemplate(text_, tag, from);
    const char second = AsciiUpper(tag[1]);
    const std::string_view rest = tag.substr(2);
    const char* const data = text_.data();
    for (size_t k = 0; k < open_count_; ++k) {  // offsets ascend
      const size_t at = opens_[k];
      if (at < from || at + tag.size() > limits_[k]) continue;
      if (AsciiUpper(data[at + 1]) == second &&
          EqualsIgnoreCase(std::string_view(data + at + 2, rest.size()), rest))
        return at;
    }
    return std::string_view::npos;
  }
  bool Holds(std::string_view tag) const { return Find(tag) != std::string_view::npos; }

  // Every occurrence of `tag` replaced by the data `value`, as strtran does
  // it, with the line's index serving the searches.
  void Replace(std::string_view tag, std::string_view value) {
    const size_t at = Find(tag);
    if (at != std::string_view::npos) ReplaceFrom(at, tag, value, Kind::kData);
  }
  // `make_value()` returns the data value; it is called at most once.
  template <typename MakeValue>
  void ReplaceBy(std::string_view tag, MakeValue&& make_value) {
    const size_t at = Find(tag);
    if (at != std::string_view::npos) ReplaceFrom(at, tag, make_value(), Kind::kData);
  }
  // Every occurrence of `tag` replaced by `text` that the user wrote, which
  // later steps search; as strtran, nothing changes when `text` holds `tag`.
  void ReplaceByText(std::string_view tag, std::string_view text) {
    const size_t at = Find(tag);
    if (at != std::string_view::npos) ReplaceFrom(at, tag, text, Kind::kText);
  }
  // Every occurrence of `tag` replaced by `value`, its data and its text as
  // marked there; nothing changes when the text of `value` holds `tag`.
  void ReplaceByLine(std::string_view tag, const TagLine& value) {
    const size_t at = Find(tag);
    if (at != std::string_view::npos) ReplaceFrom(at, tag, value.text_, Kind::kLine, &value.data_);
  }
  // strtran of the whole line, data included, by the text `replacement`
  // that the user wrote: a replacement pair rewriting a value.
  void RewriteAll(std::string_view find, std::string_view replacement) {
    const size_t first = FindIgnoreCase(text_, find);
    if (first == std::string::npos || FindIgnoreCase(replacement, find) != std::string::npos)
      return;
    StrtranLoop(
        text_, find.size(), replacement, first,
        [&](size_t from) { return FindIgnoreCase(text_, find, from); },
        [&](size_t at) { data_.Splice(at, find.size(), replacement.size()); });
    Reindex();
  }
  // Every `c` of the template text removed; data keeps its own.
  void EraseFromTemplate(char c) {
    bool erased = false;
    for (size_t at = text_.size(); at-- > 0;) {
      if (text_[at] != c || InData(at)) continue;
      text_.erase(at, 1);
      data_.Splice(at, 1, 0);
      erased = true;
    }
    if (erased) Reindex();
  }

 private:
  enum class Kind { kData, kText, kLine };

  TagLine(std::string text, int) : text_(std::move(text)) {}

  // Find for a tag that holds no "<" at its start: a short tag holds a "!",
  // and its first "!" is one of the "!" of the template text.
  size_t FindAtBang(std::string_view tag, size_t from) const {
    const size_t bang = tag.find('!');
    if (bang == std::string_view::npos || bangs_overflow_)
      return data_.FindInTemplate(text_, tag, from);
    for (size_t k = 0; k < bang_count_; ++k) {  // offsets ascend
      const Mark& m = bangs_[k];
      if (m.at < bang || m.at - bang < from || m.at - bang < m.run_begin ||
          m.at - bang + tag.size() > m.run_end)
        continue;
      if (EqualsIgnoreCase(std::string_view(text_).substr(m.at - bang, tag.size()), tag))
        return m.at - bang;
    }
    return std::string_view::npos;
  }

  bool InData(size_t at) const {
    for (const DataSpan& s : data_.spans())
      if (at < s.end) return at >= s.begin;
    return false;
  }

  void ReplaceFrom(size_t at, std::string_view tag, std::string_view value, Kind kind,
                   const DataSpans* value_data = nullptr) {
    // strtran refuses a value whose searchable text holds the tag; data is
    // never searched.
    if (kind == Kind::kText && FindIgnoreCase(value, tag) != std::string_view::npos) return;
    if (kind == Kind::kLine && value_data->FindInTemplate(value, tag) != std::string_view::npos)
      return;
    const DataSpan whole{0, value.size()};
    if (kind == Kind::kData && !value.empty()) return ReplaceByData(at, tag, value, whole);
    const bool finished = StrtranLoop(
        text_, tag.size(), value, at,
        [&](size_t from) {
          Reindex();
          return Find(tag, from);
        },
        [&](size_t where) {
          if (kind == Kind::kData)
            data_.Splice(where, tag.size(), value.size(), &whole, &whole + 1);
          else if (kind == Kind::kLine)
            data_.Splice(where, tag.size(), value.size(), value_data->spans().data(),
                         value_data->spans().data() + value_data->spans().size());
          else
            data_.Splice(where, tag.size(), value.size());
        });
    if (!finished) Reindex();
  }

  // ReplaceFrom of a value that is data, in one pass over the line: data is
  // never searched, and a value that is not empty keeps the template text on
  // either side of it apart, so the occurrences the loop of strtran would
  // meet one by one are those of the line as it is, left to right. The same
  // bounds as there end it at the same replacement.
  void ReplaceByData(size_t at, std::string_view tag, std::string_view value,
                     const DataSpan& whole) {
    const size_t max_length =
        kStrtranMaxLength > 2 * text_.size() ? kStrtranMaxLength : 2 * text_.size();
    const size_t max_steps = kStrtranMaxSteps + text_.size();
    std::string out;
    std::vector<size_t> where;  // of each value in `out`
    size_t copied = 0, length = text_.size();
    for (size_t steps = 0; at != std::string_view::npos && steps < max_steps; ++steps) {
      out.append(text_, copied, at - copied);
      where.push_back(out.size());
      out.append(value);
      copied = at + tag.size();
      length = length - tag.size() + value.size();
      if (length > max_length) break;
      at = Find(tag, copied);
    }
    out.append(text_, copied, std::string::npos);
    text_ = std::move(out);
    for (const size_t w : where) data_.Splice(w, tag.size(), value.size(), &whole, &whole + 1);
    Reindex();
  }

  // A line runs through some sixty steps, most of whose tags it does not
  // hold, so absence must be cheap: the index of the bytes that follow the
  // "<" characters of the template text, each with the end of its run of
  // template text, and of the "!" there (every short tag holds one), renewed
  // whenever a step changes the line, make most absent tags cost a bit test
  // instead of a search.
  void Reindex() {
    has_bang_ = false;
    bang_count_ = 0;
    bangs_overflow_ = false;
    follows_ = {};
    open_count_ = 0;
    opens_overflow_ = false;
    const char* const begin = text_.data();
    data_.ForTemplateRuns(text_.size(), 0, [&](size_t run_begin, size_t run_end) {
      const char* p = begin + run_begin;
      const char* const end = begin + run_end;
      for (const char* b = p; b < end; ++b) {
        b = static_cast<const char*>(std::memchr(b, '!', static_cast<size_t>(end - b)));
        if (!b) break;
        has_bang_ = true;
        if (bang_count_ < bangs_.size())
          bangs_[bang_count_++] = {static_cast<size_t>(b - begin), run_begin, run_end};
        else
          bangs_overflow_ = true;
      }
      while (p < end) {
        p = static_cast<const char*>(std::memchr(p, '<', static_cast<size_t>(end - p)));
        if (!p || p + 1 == end) break;
        if (open_count_ < opens_.size()) {
          limits_[open_count_] = run_end;
          opens_[open_count_++] = static_cast<size_t>(p - begin);
        } else {
          opens_overflow_ = true;
        }
        const auto u = static_cast<unsigned char>(AsciiUpper(*++p));
        follows_[u / 64] |= uint64_t{1} << (u % 64);
      }
      return false;
    });
  }

  std::string text_;
  DataSpans data_;
  std::array<uint64_t, 4> follows_{};  // one bit per byte that follows a "<"
  // Offsets of the "<" that a byte follows, and the ends of their runs of
  // template text; a line with more of them than fit here is searched as a
  // whole instead.
  std::array<size_t, 32> opens_;
  std::array<size_t, 32> limits_;
  size_t open_count_ = 0;
  bool opens_overflow_ = false;
  bool has_bang_ = false;  // the template text holds a "!", as every short tag does
  // The "!" of the template text, each with its run of template text, as far
  // as they fit.
  struct Mark {
    size_t at, run_begin, run_end;
  };
  std::array<Mark, 16> bangs_;
  size_t bang_count_ = 0;
  bool bangs_overflow_ = false;
};

}  // namespace catalix
