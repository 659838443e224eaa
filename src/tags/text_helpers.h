// Text helpers shared by the generator, the tag engine and the list editors
// (letter case and the name order lie below, in text/).
// Texts are single-byte strings in the job code page. Positions count from 1;
// 0 means not found. Where ASCII letter case is ignored, only a-z fold onto
// A-Z; every other byte (Cyrillic letters included) compares exactly.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "text/ascii_case.h"
#include "text/name_order.h"

namespace catalix {

// ASCII upper case of a text; other bytes unchanged.
std::string upper(std::string_view text);

// Every occurrence of `find` replaced by `replacement`, ASCII letter case
// ignored. The text comes back unchanged when `find` is empty or when the
// replacement contains `find`. After each replacement the search starts
// again at the start of the new text, so "\\\\" -> "\\" collapses any run of
// backslashes into one.
//
// Pairs whose replacement forms the search text anew with its neighbours
// could repeat without end; the work is bounded: replacing stops once the
// text has grown past kStrtranMaxLength bytes (or twice its first length,
// whichever is larger), or after kStrtranMaxSteps replacements beyond the
// text's first length. The text reached at that point is returned.
inline constexpr size_t kStrtranMaxLength = 64 * 1024;
inline constexpr size_t kStrtranMaxSteps = 64 * 1024;
std::string strtran(std::string text, std::string_view find, std::string_view replacement);

// The replacement loop of strtran for callers with a search of their own:
// replaces the occurrence (of length `find_size`) at `first` by
// `replacement`, then asks `find_from(from)` for the next occurrence at or
// after `from` in the changed `text`, until there is none (returns true) or
// the bound is reached (returns false).
// `replaced(at)`, when given, is told of each replacement at offset `at`
// before the next search.
// REQUIRES: `replacement` does not contain the search text.
inline void NothingReplaced(size_t) {}
template <typename FindFrom, typename Replaced = void (*)(size_t)>
bool StrtranLoop(std::string& text, size_t find_size, std::string_view replacement, size_t first,
                 FindFrom&& find_from, Replaced&& replaced = NothingReplaced) {
  const size_t max_length =
      kStrtranMaxLength > 2 * text.size() ? kStrtranMaxLength : 2 * text.size();
  const size_t max_steps = kStrtranMaxSteps + text.size();
  // The text before an occurrence held no occurrence, so after a replacement
  // a new one can only begin where it overlaps the inserted text: searching
  // from there finds exactly what a search from the start would find.
  size_t at = first;
  for (size_t steps = 0; steps < max_steps; ++steps) {
    text.replace(at, find_size, replacement);
    replaced(at);
    if (text.size() > max_length) return false;
    at = find_from(at >= find_size - 1 ? at - (find_size - 1) : 0);
    if (at == std::string::npos) return true;
  }
  return false;
}
// The same, for a caller that has found the first occurrence already: it
// lies at offset `first` of `text` (FindIgnoreCase), no search before it.
std::string strtran(std::string text, std::string_view find, std::string_view replacement,
                    size_t first);

// Position of the last occurrence of the one-character text `c`; 0 when there
// is none or `c` is not exactly one character.
size_t rpos(std::string_view text, std::string_view c);

// Position of the n-th occurrence of `c` counted from the right (n = 1 is the
// last one); the leftmost occurrence when there are fewer than n; 0 for none.
size_t rposn(std::string_view text, char c, int n);

// Position of the n-th occurrence of `c` counted from the left; the rightmost
// occurrence when there are fewer than n; 0 for none.
size_t posn(std::string_view text, char c, int n);

// The last n characters; the whole text when shorter; empty for n <= 0.
std::string right(std::string_view text, int n);

// The text repeated n times; empty for n <= 0.
std::string replicate(std::string_view text, int n);

}  // namespace catalix
