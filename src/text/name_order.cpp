#include "text/name_order.h"

#include "text/ascii_case.h"

namespace catalix {

namespace {

// NameLess of two names whose bytes before `from` fold equal.
inline bool NameLessFrom(std::string_view a, std::string_view b, size_t from) {
  const size_t n = std::min(a.size(), b.size());
  for (size_t i = from; i < n; ++i) {
    if (a[i] == b[i]) continue;  // equal bytes fold equal: only differences need folding
    const auto ca = static_cast<unsigned char>(AsciiLower(a[i]));
    const auto cb = static_cast<unsigned char>(AsciiLower(b[i]));
    if (ca != cb) return ca < cb;
  }
  if (a.size() != b.size()) return a.size() < b.size();
  return a < b;
}

}  // namespace

bool NameLess(std::string_view a, std::string_view b) { return NameLessFrom(a, b, 0); }

uint64_t NamePrefix(std::string_view name) {
  uint64_t prefix = 0;
  for (size_t i = 0; i < 8; ++i)
    prefix = prefix << 8 |
             (i < name.size() ? static_cast<unsigned char>(AsciiLower(name[i])) : uint64_t{0});
  return prefix;
}

bool NameLessAfterPrefix(std::string_view a, std::string_view b) { return NameLessFrom(a, b, 8); }

}  // namespace catalix
