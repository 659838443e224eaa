#include "text/natural_order.h"

#include "text/ascii_case.h"

namespace catalix {

namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// The digit run at the start of `s`, without its leading zeros; `s` moves
// past the whole run.
std::string_view TakeNumber(std::string_view& s) {
  size_t end = 0;
  while (end < s.size() && IsDigit(s[end])) ++end;
  std::string_view run = s.substr(0, end);
  s.remove_prefix(end);
  while (run.size() > 1 && run[0] == '0') run.remove_prefix(1);
  return run;
}

}  // namespace

bool NaturalLess(std::string_view a, std::string_view b) {
  while (!a.empty() && !b.empty()) {
    if (IsDigit(a[0]) && IsDigit(b[0])) {
      const std::string_view x = TakeNumber(a), y = TakeNumber(b);
      if (x.size() != y.size()) return x.size() < y.size();
      if (x != y) return x < y;
      continue;
    }
    const auto ca = static_cast<unsigned char>(AsciiLower(a[0]));
    const auto cb = static_cast<unsigned char>(AsciiLower(b[0]));
    if (ca != cb) return ca < cb;
    a.remove_prefix(1);
    b.remove_prefix(1);
  }
  return a.empty() && !b.empty();
}

}  // namespace catalix
