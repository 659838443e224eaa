// TagLine: a line under tag expansion, and the one step every expansion is
// made of: every occurrence of a tag text replaced by strtran (ASCII letter
// case ignored, the search restarting after each replacement), each step on
// the result of the one before. A line without the tag is not copied, and a
// value that costs work (a directory name, file facts, a file's text) is
// made only when the line holds the tag.
#pragma once

#include <array>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>
#include <utility>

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
  explicit TagLine(std::string text) : text_(std::move(text)) { Reindex(); }

  const std::string& text() const { return text_; }
  std::string Take() { return std::move(text_); }
  void Set(std::string text) {
    text_ = std::move(text);
    Reindex();
  }

  bool HasChar(char c) const {
    return !text_.empty() && std::memchr(text_.data(), c, text_.size()) != nullptr;
  }
  bool HasBang() const { return has_bang_; }
  // False when no "<" of the line is followed by a digit 1 to 9.
  bool FollowsDigit() const {
    constexpr uint64_t kDigits1To9 = uint64_t{0x1FF} << ('1' % 64);  // '1'..'9' lie in word 0
    return (follows_[0] & kDigits1To9) != 0;
  }
  // False when no "<" of the line is followed by `c` (ASCII case ignored).
  bool Follows(char c) const {
    const auto u = static_cast<unsigned char>(AsciiUpper(c));
    return (follows_[u / 64] >> (u % 64)) & 1;
  }
  // False when the line surely does not hold `tag`; true when it may.
  bool MayHold(std::string_view tag) const {
    if (tag.size() >= 2 && tag[0] == '<') return Follows(tag[1]);
    if (has_bang_) return true;
    for (const char c : tag)  // tags are a few bytes: no call into memchr
      if (c == '!') return false;
    return true;
  }
  // Offset of the first occurrence of `tag` at or after `from` (ASCII case
  // ignored), or npos. A tag that opens with "<" is looked for only at the
  // "<" of the line whose next byte fits.
  size_t Find(std::string_view tag, size_t from = 0) const {
    if (!MayHold(tag)) return std::string_view::npos;
    if (tag.size() < 2 || tag[0] != '<') return FindIgnoreCase(text_, tag, from);
    if (opens_overflow_) return FindIgnoreCase(text_, tag, from);
    const char second = AsciiUpper(tag[1]);
    const std::string_view rest = tag.substr(2);
    const char* const data = text_.data();
    for (size_t k = 0; k < open_count_; ++k) {  // offsets ascend
      const size_t at = opens_[k];
      if (at < from) continue;
      if (at + tag.size() > text_.size()) break;
      if (AsciiUpper(data[at + 1]) == second &&
          EqualsIgnoreCase(std::string_view(data + at + 2, rest.size()), rest))
        return at;
    }
    return std::string_view::npos;
  }
  bool Holds(std::string_view tag) const { return Find(tag) != std::string_view::npos; }

  // Every occurrence of `tag` replaced by `value` as strtran does it, with the
  // line's index serving the searches.
  void Replace(std::string_view tag, std::string_view value) {
    const size_t at = Find(tag);
    if (at != std::string_view::npos) ReplaceFrom(at, tag, value);
  }
  // `make_value()` returns the value; it is called at most once.
  template <typename MakeValue>
  void ReplaceBy(std::string_view tag, MakeValue&& make_value) {
    const size_t at = Find(tag);
    if (at != std::string_view::npos) ReplaceFrom(at, tag, make_value());
  }

 private:
  void ReplaceFrom(size_t at, std::string_view tag, std::string_view value) {
    if (FindIgnoreCase(value, tag) != std::string_view::npos) return;  // strtran refuses
    const bool finished = StrtranLoop(text_, tag.size(), value, at, [&](size_t from) {
      Reindex();
      return Find(tag, from);
    });
    if (!finished) Reindex();
  }

  // A line runs through some sixty steps, most of whose tags it does not
  // hold, so absence must be cheap: the index of the bytes that follow the
  // line's "<" characters and whether it holds a "!" (every short tag does),
  // renewed whenever a step changes the line, make most absent tags cost a
  // bit test instead of a search.
  void Reindex() {
    has_bang_ = HasChar('!');
    follows_ = {};
    open_count_ = 0;
    opens_overflow_ = false;
    const char* const begin = text_.data();
    const char* const end = begin + text_.size();
    for (const char* p = begin; p < end;) {
      p = static_cast<const char*>(std::memchr(p, '<', static_cast<size_t>(end - p)));
      if (!p || p + 1 == end) break;
      if (open_count_ < opens_.size())
        opens_[open_count_++] = static_cast<size_t>(p - begin);
      else
        opens_overflow_ = true;
      const auto u = static_cast<unsigned char>(AsciiUpper(*++p));
      follows_[u / 64] |= uint64_t{1} << (u % 64);
    }
  }

  std::string text_;
  std::array<uint64_t, 4> follows_{};  // one bit per byte that follows a "<"
  // Offsets of the "<" that a byte follows; a line with more of them than
  // fit here is searched as a whole instead.
  std::array<size_t, 32> opens_;
  size_t open_count_ = 0;
  bool opens_overflow_ = false;
  bool has_bang_ = false;  // the line holds a "!", as every short tag does
};

}  // namespace catalix
