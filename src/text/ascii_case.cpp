#include "text/ascii_case.h"

#include <algorithm>
#include <cstring>

namespace catalix {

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

}  // namespace catalix
