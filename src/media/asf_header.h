// A check of an ASF (WMA, WMV) header before TagLib reads it. TagLib makes
// as many attributes as a description object's count says, whether the file
// holds them or not: a file of a hundred bytes whose count said 65535 took
// 66 MB. The check finds every description object in the header and whether
// its count fits the bytes that follow it.
#pragma once

#include <string_view>

#include "media/header_reader.h"

namespace catalix {

// Whether `head`, a file's first bytes, starts with an ASF header's GUID.
bool IsAsf(std::string_view head);

// False when the data is an ASF header that TagLib cannot read within its
// bytes: its objects (as many as it says) do not fit in it, it reaches past
// the file or the probe limit, or a description object's attribute count is more than the bytes
// behind it can hold (each attribute takes at least its fixed fields). True
// for any other data.
bool AsfCountsFit(HeaderReader& reader);

}  // namespace catalix
