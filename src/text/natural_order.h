// The natural order of names, as file managers sort: runs of digits compare
// as numbers ("2 Song" before "10 Outro"), the rest as NameLess compares
// (ASCII letters without regard to case).
#pragma once

#include <string_view>

namespace catalix {

// True when `a` comes before `b` in the natural order. Names equal in it
// ("01" and "1") compare false both ways; a caller breaks the tie.
bool NaturalLess(std::string_view a, std::string_view b);

}  // namespace catalix
