#include "text/name_order.h"

#include "text/ascii_case.h"

namespace catalix {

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

void NameKeys::Add(std::string_view name) {
  const size_t begin = text_.size();
  text_.resize(begin + name.size());
  char* out = text_.data() + begin;
  for (const char c : name) *out++ = AsciiLower(c);
  ends_.push_back(static_cast<uint32_t>(text_.size()));
}

}  // namespace catalix
