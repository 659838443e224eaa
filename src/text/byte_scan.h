// Scans of a text for a few bytes, eight bytes at a time, for the checks a
// run makes on every name: whether a name holds a byte that a later step or
// a host path would see, and whether it is ASCII.
#pragma once

#include <cstdint>
#include <cstring>
#include <string_view>

namespace catalix {

namespace byte_scan {
inline constexpr uint64_t kOnes = 0x0101010101010101;
inline constexpr uint64_t kHighs = 0x8080808080808080;
// Nonzero when a byte of `x` is 0: exact as a truth value.
inline uint64_t ZeroByte(uint64_t x) { return (x - kOnes) & ~x & kHighs; }
inline uint64_t Load(const char* p) {
  uint64_t x;
  std::memcpy(&x, p, 8);
  return x;
}
}  // namespace byte_scan

// True when `text` holds one of `Bytes`.
template <unsigned char... Bytes>
bool HoldsAny(std::string_view text) {
  using namespace byte_scan;
  const char* p = text.data();
  size_t n = text.size();
  for (; n >= 8; p += 8, n -= 8) {
    const uint64_t x = Load(p);
    if ((... | ZeroByte(x ^ (kOnes * Bytes)))) return true;
  }
  for (; n > 0; ++p, --n)
    if (((static_cast<unsigned char>(*p) == Bytes) || ...)) return true;
  return false;
}

// True when every byte of `text` is below 128.
inline bool IsAsciiText(std::string_view text) {
  using namespace byte_scan;
  const char* p = text.data();
  size_t n = text.size();
  for (; n >= 8; p += 8, n -= 8)
    if (Load(p) & kHighs) return false;
  for (; n > 0; ++p, --n)
    if (static_cast<unsigned char>(*p) >= 0x80) return false;
  return true;
}

}  // namespace catalix
