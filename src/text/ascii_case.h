// ASCII letter case, the one folding every text comparison of the engine
// uses: only a-z fold onto A-Z; every other byte (Cyrillic letters of the
// job code page included) compares exactly.
#pragma once

#include <cstddef>
#include <string_view>

namespace catalix {

// ASCII upper / lower case of one byte; other bytes unchanged.
inline char AsciiUpper(char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 32) : c; }
inline char AsciiLower(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c + 32) : c; }

// True when the texts are equal with ASCII letter case ignored.
inline bool EqualsIgnoreCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i)
    if (AsciiUpper(a[i]) != AsciiUpper(b[i])) return false;
  return true;
}

// Offset of the first occurrence of `find` in `text` at or after `from`,
// ASCII letter case ignored; npos when there is none or `find` is empty.
size_t FindIgnoreCase(std::string_view text, std::string_view find, size_t from = 0);

}  // namespace catalix
