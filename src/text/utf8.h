// UTF-8 character scans for the jobs whose code page is UTF-8, and the text
// mode of the job that runs on this thread: in a UTF-8 job the places that
// count characters count whole characters (columns by display width), and
// no cut splits a sequence; in a single-byte job a byte is a character.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace catalix {

// Length of the UTF-8 sequence that starts with `lead`, 1 for a stray byte.
inline size_t Utf8SequenceLength(unsigned char lead) {
  if (lead >= 0xF0 && lead < 0xF8) return 4;
  if (lead >= 0xE0) return lead < 0xF0 ? 3 : 1;
  if (lead >= 0xC0) return 2;
  return 1;
}

// The length of `text` without a UTF-8 sequence begun at its end whose last
// bytes are still to come: where a text read in chunks can be split.
size_t Utf8CompleteLength(std::string_view text);

// The code point of the well-formed UTF-8 sequence that `text` begins with,
// its byte count in `length`; -1 with `length` 1 when the first byte begins
// none. REQUIRES: `text` is not empty.
long DecodeUtf8(std::string_view text, size_t& length);
// Appends the UTF-8 sequence of the code point `cp` (at most U+10FFFF).
void AppendUtf8(char32_t cp, std::string& out);

// True when `text` is well-formed UTF-8 (no overlong forms, surrogates or
// code points above U+10FFFF).
bool IsValidUtf8(std::string_view text);

// `text` with every byte of it that begins no well-formed sequence replaced
// by U+FFFD (the well-formed rest as it is).
std::string WithInvalidReplaced(std::string_view text);

// True while a UTF-8 job runs on this thread (see JobTextScope).
bool JobTextIsUtf8();

// Marks the job that runs on this thread as UTF-8 (or not) for its lifetime,
// restoring the mode before it at the end.
class JobTextScope {
 public:
  explicit JobTextScope(bool utf8);
  ~JobTextScope();
  JobTextScope(const JobTextScope&) = delete;
  JobTextScope& operator=(const JobTextScope&) = delete;

 private:
  bool before_;
};

// The number of bytes of the first `count` characters of `text` (all of it
// when it has fewer): characters of the job's text mode.
size_t CharPrefix(std::string_view text, size_t count);

// The offset where the last `count` characters of `text` start (0 when it
// has fewer): characters of the job's text mode.
size_t CharSuffix(std::string_view text, size_t count);

// The columns `text` takes in a fixed-pitch display in the job's text mode:
// its bytes in a single-byte job; in a UTF-8 job the sum of wcwidth over its
// characters (a wide character 2, a combining mark 0, a stray byte or a
// character without a width 1).
size_t DisplayWidth(std::string_view text);

// The number of bytes of the longest start of `text` that takes at most
// `columns` columns (whole characters; a mark of width 0 right after stays
// with its character).
size_t ColumnPrefix(std::string_view text, size_t columns);

}  // namespace catalix
