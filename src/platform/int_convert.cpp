/*
 * Reads the digits as a magnitude in 64 bits, holds it to the limit its sign allows, and applies
 * the sign last.
 */
#include "platform/int_convert.h"

#include "platform/errors.h"

namespace catalix {

int32_t StrToInt(const std::string& text) {
  size_t i = 0;
  bool negative = false;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
  if (i == text.size()) throw ConvertError(text);

  // Accumulate as a negative number so that INT32_MIN fits.
  const int64_t limit = negative ? -static_cast<int64_t>(INT32_MIN) : INT32_MAX;
  int64_t value = 0;
  for (; i < text.size(); ++i) {
    const char c = text[i];
    if (c < '0' || c > '9') throw ConvertError(text);
    value = value * 10 + (c - '0');
    // Tested after each digit, so a long run of digits throws before the 64-bit value can
    // overflow.
    if (value > limit) throw ConvertError(text);
  }
  return static_cast<int32_t>(negative ? -value : value);
}

}  // namespace catalix
