// Decimal integer conversion with the platform's rules.
#pragma once

#include <cstdint>
#include <string>

namespace catalix {

// Converts an optional "+" or "-" followed by one or more decimal digits,
// within the 32-bit signed range; nothing else (no blanks, no other bases).
// Throws ConvertError("'text' is not a valid integer value") otherwise.
int32_t StrToInt(const std::string& text);

}  // namespace catalix
