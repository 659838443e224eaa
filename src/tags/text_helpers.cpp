#include "tags/text_helpers.h"

#include <algorithm>
#include <cstring>

namespace catalix {

std::string upper(std::string_view text) {
  std::string out(text);
  for (char& c : out) c = AsciiUpper(c);
  return out;
}

namespace {
constexpr size_t kShortText = 128;
}  // namespace

size_t FindIgnoreCase(std::string_view text, std::string_view find, size_t from) {
  if (find.empty() || find.size() > text.size()) return std::string_view::npos;
  const char upper_first = AsciiUpper(find[0]);
  const char lower_first = AsciiLower(find[0]);
  const std::string_view rest = find.substr(1);
  const char* const data = text.data();
  const size_t end = text.size() - find.size() + 1;  // candidate starts lie below
  if (upper_first != lower_first && end - std::min(from, end) <= kShortText) {
    // A letter on a short line: one loop beats two calls into memchr.
    for (size_t at = from; at < end; ++at)
      if ((data[at] == upper_first || data[at] == lower_first) &&
          EqualsIgnoreCase(text.substr(at + 1, rest.size()), rest))
        return at;
    return std::string_view::npos;
  }
  // The next candidate of each letter case, each found by memchr once and
  // kept until the search has passed it, so the text is scanned once.
  auto next = [&](char c, size_t at) -> size_t {
    const void* hit = at < end ? std::memchr(data + at, c, end - at) : nullptr;
    return hit ? static_cast<size_t>(static_cast<const char*>(hit) - data) : end;
  };
  size_t next_upper = next(upper_first, from);
  size_t next_lower = upper_first == lower_first ? end : next(lower_first, from);
  for (;;) {
    const size_t at = std::min(next_upper, next_lower);
    if (at >= end) return std::string_view::npos;
    if (EqualsIgnoreCase(text.substr(at + 1, rest.size()), rest)) return at;
    if (at == next_upper) next_upper = next(upper_first, at + 1);
    if (at == next_lower) next_lower = next(lower_first, at + 1);
  }
}

bool NameLess(std::string_view a, std::string_view b) {
  const size_t n = std::min(a.size(), b.size());
  for (size_t i = 0; i < n; ++i) {
    if (a[i] == b[i]) continue;  // equal bytes fold equal: only differences need folding
    const auto ca = static_cast<unsigned char>(AsciiLower(a[i]));
    const auto cb = static_cast<unsigned char>(AsciiLower(b[i]));
    if (ca != cb) return ca < cb;
  }
  if (a.size() != b.size()) return a.size() < b.size();
  return a < b;
}

std::string strtran(std::string text, std::string_view find, std::string_view replacement) {
  const size_t first = FindIgnoreCase(text, find);
  if (first == std::string::npos) return text;
  return strtran(std::move(text), find, replacement, first);
}

std::string strtran(std::string text, std::string_view find, std::string_view replacement,
                    size_t first) {
  if (find.empty() || FindIgnoreCase(replacement, find) != std::string_view::npos) return text;
  StrtranLoop(text, find.size(), replacement, first,
              [&](size_t from) { return FindIgnoreCase(text, find, from); });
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
