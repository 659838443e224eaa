#include "tags/text_helpers.h"

#include <algorithm>
#include <cstring>

namespace catalix {

std::string upper(std::string_view text) {
  std::string out(text);
  for (char& c : out) c = AsciiUpper(c);
  return out;
}

bool EqualsIgnoreCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i)
    if (AsciiUpper(a[i]) != AsciiUpper(b[i])) return false;
  return true;
}

size_t FindIgnoreCase(std::string_view text, std::string_view find, size_t from) {
  if (find.empty() || find.size() > text.size()) return std::string_view::npos;
  const char first_upper = AsciiUpper(find[0]);
  const char first_lower = AsciiLower(find[0]);
  const size_t last = text.size() - find.size();
  for (size_t i = from; i <= last; ++i) {
    // Jump to the next byte that can start a match.
    const char* base = text.data() + i;
    const size_t span = last - i + 1;
    const void* hit_u = std::memchr(base, first_upper, span);
    const void* hit_l =
        first_lower == first_upper ? nullptr : std::memchr(base, first_lower, span);
    const char* hit = static_cast<const char*>(hit_u);
    if (!hit || (hit_l && static_cast<const char*>(hit_l) < hit))
      hit = static_cast<const char*>(hit_l);
    if (!hit) return std::string_view::npos;
    i = static_cast<size_t>(hit - text.data());
    if (EqualsIgnoreCase(text.substr(i + 1, find.size() - 1), find.substr(1))) return i;
  }
  return std::string_view::npos;
}

bool NameLess(std::string_view a, std::string_view b) {
  const size_t n = std::min(a.size(), b.size());
  for (size_t i = 0; i < n; ++i) {
    const auto ca = static_cast<unsigned char>(AsciiLower(a[i]));
    const auto cb = static_cast<unsigned char>(AsciiLower(b[i]));
    if (ca != cb) return ca < cb;
  }
  if (a.size() != b.size()) return a.size() < b.size();
  return a < b;
}

std::string strtran(std::string text, std::string_view find, std::string_view replacement) {
  if (find.empty() || FindIgnoreCase(replacement, find) != std::string_view::npos) return text;

  const size_t max_length = std::max(kStrtranMaxLength, 2 * text.size());
  const size_t max_steps = kStrtranMaxSteps + text.size();
  // The text before an occurrence held no occurrence, so after a replacement
  // a new one can only begin where it overlaps the inserted text: searching
  // from there finds exactly what a search from the start would find.
  size_t from = 0;
  for (size_t steps = 0; steps < max_steps; ++steps) {
    const size_t at = FindIgnoreCase(text, find, from);
    if (at == std::string::npos) break;
    text.replace(at, find.size(), replacement);
    if (text.size() > max_length) break;
    from = at >= find.size() - 1 ? at - (find.size() - 1) : 0;
  }
  return text;
}

size_t rpos(std::string_view text, std::string_view c) {
  if (c.size() != 1) return 0;
  const size_t at = text.rfind(c[0]);
  return at == std::string_view::npos ? 0 : at + 1;
}

size_t rposn(std::string_view text, char c, int n) {
  size_t found = 0;
  int seen = 0;
  for (size_t i = text.size(); i > 0; --i) {
    if (text[i - 1] != c) continue;
    found = i;
    if (++seen >= n) break;
  }
  return found;
}

size_t posn(std::string_view text, char c, int n) {
  size_t found = 0;
  int seen = 0;
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] != c) continue;
    found = i + 1;
    if (++seen >= n) break;
  }
  return found;
}

std::string right(std::string_view text, int n) {
  if (n <= 0) return {};
  const auto count = static_cast<size_t>(n);
  return std::string(count >= text.size() ? text : text.substr(text.size() - count));
}

std::string replicate(std::string_view text, int n) {
  std::string out;
  if (n <= 0) return out;
  out.reserve(text.size() * static_cast<size_t>(n));
  for (int i = 0; i < n; ++i) out += text;
  return out;
}

}  // namespace catalix
